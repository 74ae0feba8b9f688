#pragma once
// All frames of a run side by side in one picture, each with its number and caption.
#include <string>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::host {

struct Frame {
  platform::PixelBuffer pixels;
  std::string caption;
};

// Frames in rows of `columns`; the captions need the dialog font and are left out
// when there is none.
platform::PixelBuffer contactSheet(const std::vector<Frame>& frames, int columns);

}  // namespace pixmura::host
