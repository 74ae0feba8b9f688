#pragma once
// Writes Windows bitmap files: 24 bits per pixel, bottom-up, BITMAPINFOHEADER.
#include <cstddef>
#include <span>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// The length of the file; 5 "Invalid procedure call or argument" for a picture
// the format cannot hold.
std::size_t bmpFileSize(ConstPixelView image);
// Writes every byte of the file, padding included, into file (bmpFileSize bytes).
void encodeBmpInto(ConstPixelView image, std::span<std::byte> file);
std::vector<std::byte> encodeBmp(ConstPixelView image);

}  // namespace pixmura::platform
