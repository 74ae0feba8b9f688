#pragma once
// Run-length encoded BMP pixel data (RLE8 and RLE4).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pictures/readers/picture_pixels.hpp"

namespace pixmura::platform {

// Palette colours of width x height pixels, rows top-down. Pixels the data leaves
// out (skipped by a delta, or after an early end of line or of bitmap) take colour
// 0 of the palette. Rejects the picture when a run or delta leaves the picture, an
// index is not below the palette size, or the data ends before the picture is
// complete without an end-of-bitmap mark. The data is checked in full before the
// pixels are taken from the budget, and the colours go straight into them.
PixelStore decodeBmpRle(std::span<const std::byte> data, std::int32_t width, std::int32_t height,
                        int bitsPerPixel, std::span<const PixelWord> palette, DecodeBudget& budget);

}  // namespace pixmura::platform
