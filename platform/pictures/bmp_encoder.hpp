#pragma once
// Writes Windows bitmap files: 24 bits per pixel, bottom-up, BITMAPINFOHEADER.
#include <cstddef>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

std::vector<std::byte> encodeBmp(ConstPixelView image);

}  // namespace pixmura::platform
