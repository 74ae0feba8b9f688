#pragma once
// PNG through libpng. Alpha is dropped: a pixel keeps its colour channels.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/pictures/readers/decoded_pixels.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

DecodedPixels decodePng(std::span<const std::byte> content);
// 8-bit RGB; rejects (481) an image without pixels.
std::vector<std::byte> encodePng(ConstPixelView image);

}  // namespace pixmura::platform
