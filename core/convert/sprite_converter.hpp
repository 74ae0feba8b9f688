#pragma once
// A picture file -> a sprite picture file (transparent colour made black) and a
// mask file (white where transparent, black elsewhere).
#include <cstdint>
#include <functional>
#include <string>

#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::convert {

struct ConversionFiles {
  std::string BitmapFilename;
  std::string SpriteFilename;
  std::string MaskFilename;  // named by the caller with MaskFileNameFor
};


// Called after every row with the percentage; the caller raises Progress and
// pumps the host's messages there.
using ProgressReport = std::function<void(std::uint8_t pct)>;

void ConvertToSprite(platform::Surface& work, const ConversionFiles& files,
                     std::int32_t& TransperentRGB, bool UseFirstColor,
                     const ProgressReport& progress);

}  // namespace pixmura::convert
