#pragma once
// All frames of a run side by side in one picture, each with its number and caption.
#include <memory>
#include <string>
#include <vector>

#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

struct Frame {
  std::unique_ptr<platform::Surface> pixels;
  std::string caption;
};

// Frames in rows of `columns`; the captions need the dialog font and are left out
// when there is none.
std::unique_ptr<platform::Surface> contactSheet(const std::vector<Frame>& frames, int columns);

}  // namespace pixmura::host
