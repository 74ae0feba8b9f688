#pragma once
// JPEG through libjpeg-turbo: baseline and progressive, grey, YCbCr and CMYK.
#include <cstddef>
#include <span>

#include "platform/pictures/readers/decoded_pixels.hpp"

namespace pixmura::platform {

// Rejects (481) what libjpeg cannot decode, and a file that ends before its image.
DecodedPixels decodeJpeg(std::span<const std::byte> content);

}  // namespace pixmura::platform
