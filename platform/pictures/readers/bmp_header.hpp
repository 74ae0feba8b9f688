#pragma once
// The layout of a BMP file as its headers describe it, checked against the file
// before any pixel memory exists: size limits, a pixel format we read, a palette
// and pixel data that lie inside the file.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/pictures/readers/byte_reader.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

enum class BmpEncoding { Indexed, Rle8, Rle4, Bgr24, BitFields };

constexpr bool isRunLength(BmpEncoding e) { return e == BmpEncoding::Rle8 || e == BmpEncoding::Rle4; }

struct BmpLayout {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool topDown = false;
  int bitCount = 0;
  BmpEncoding encoding = BmpEncoding::Indexed;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue, for BitFields
  std::vector<PixelWord> palette;        // for Indexed and RLE
  std::uint64_t dataOffset = 0;
  std::uint64_t dataLength = 0;
  std::uint64_t stride = 0;  // bytes per row, uncompressed
};

// Rejects the picture when the headers are not those of a BMP we read.
BmpLayout readBmpLayout(const ByteReader& file);

}  // namespace pixmura::platform
