#pragma once
// Run-length encoded BMP pixel data (RLE8 and RLE4) as palette indices.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pixmura::platform {

// Indices of width x height pixels, rows top-down. Pixels the data leaves out
// (skipped by a delta, or after an early end of line or of bitmap) take index 0.
// Rejects the picture when a run or delta leaves the picture, an index is not
// below paletteSize, or the data ends before the picture is complete without an
// end-of-bitmap mark. The data is checked in full before any pixel memory exists.
std::vector<std::uint8_t> decodeBmpRle(std::span<const std::byte> data, std::int32_t width,
                                       std::int32_t height, int bitsPerPixel, std::size_t paletteSize);

}  // namespace pixmura::platform
