/*
 * Reads the headers of a BMP file into a BmpLayout that the pixel decoders can follow. Header
 * sizes differ, so the fields are first gathered into one InfoFields, with 0 for those a short
 * header lacks, and the encoding, masks, palette and data region are derived from that. The order
 * matters: the picture size is checked before it is narrowed to 32 bits, and the encoding is
 * settled before the masks and data length that depend on it. A failed check rejects the picture.
 */
#include "platform/pictures/readers/bmp_header.hpp"

#include <algorithm>

namespace pixmura::platform {

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfo = kFileHeaderSize;  // where the info header starts
// More pixels per metre than this (about 25400 per inch) is no real density.
constexpr std::uint32_t kMaxDensity = 1'000'000;

enum Compression : std::uint32_t {
  kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6,
};

// The info header sizes in use: the core header, OS/2 2.x (short and full),
// and the Windows headers up to version 5.
bool knownHeaderSize(std::uint32_t size) {
  constexpr std::uint32_t sizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
  return std::find(std::begin(sizes), std::end(sizes), size) != std::end(sizes);
}
bool isOs2v2(std::uint32_t headerSize) { return headerSize == 16 || headerSize == 64; }

struct InfoFields {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t sizeImage = 0;
  std::uint32_t densityX = 0;
  std::uint32_t densityY = 0;
  std::uint32_t colorsUsed = 0;
};

// A field of the info header, 0 when the header is too short to hold it.
std::uint32_t optionalField(const ByteReader& file, std::uint32_t headerSize, std::uint32_t at) {
  // A 16-byte header fails 16 >= 16 + 4, so its compression comes out as 0, which is kRgb.
  return headerSize >= at + 4 ? file.u32(kInfo + at) : 0;
}

InfoFields readInfoFields(const ByteReader& file, std::uint32_t headerSize) {
  InfoFields f;
  // This header has unsigned 16-bit sizes and no compression field, so its pictures are bottom-up
  // and stay at kRgb.
  if (headerSize == 12) {
    f.width = file.u16(kInfo + 4);
    f.height = file.u16(kInfo + 6);
    f.planes = file.u16(kInfo + 8);
    f.bitCount = file.u16(kInfo + 10);
    return f;
  }
  f.width = file.i32(kInfo + 4);
  f.height = file.i32(kInfo + 8);
  f.planes = file.u16(kInfo + 12);
  f.bitCount = file.u16(kInfo + 14);
  f.compression = optionalField(file, headerSize, 16);
  f.sizeImage = optionalField(file, headerSize, 20);
  f.densityX = optionalField(file, headerSize, 24);
  f.densityY = optionalField(file, headerSize, 28);
  f.colorsUsed = optionalField(file, headerSize, 32);
  return f;
}

BmpEncoding encodingOf(const InfoFields& f, std::uint32_t headerSize) {
  // Under the two OS/2 sizes the values 3 and 6 do not count as bit fields, so a 16- or 32-bit
  // picture that uses them is rejected.
  const bool bitFields = !isOs2v2(headerSize) &&
                         (f.compression == kBitFields || f.compression == kAlphaBitFields);
  switch (f.bitCount) {
    case 1: case 2: case 4: case 8:
      if (f.compression == kRgb) return BmpEncoding::Indexed;
      if (f.compression == kRle8 && f.bitCount == 8) return BmpEncoding::Rle8;
      if (f.compression == kRle4 && f.bitCount == 4) return BmpEncoding::Rle4;
      break;
    case 24:
      if (f.compression == kRgb) return BmpEncoding::Bgr24;
      break;
    case 16: case 32:
      if (f.compression == kRgb || bitFields) return BmpEncoding::BitFields;
      break;
    default:
      break;
  }
  rejectPicture();
}

std::array<std::uint32_t, 3> masksOf(const ByteReader& file, const InfoFields& f,
                                     std::uint32_t headerSize) {
  // Offset 40 serves both cases: after a 40-byte header the masks follow directly, and in a longer
  // one they are its next fields.
  if (f.compression != kRgb && !isOs2v2(headerSize))
    return {file.u32(kInfo + 40), file.u32(kInfo + 44), file.u32(kInfo + 48)};
  // With no masks in the file, 16 bits means five per channel with the top bit ignored, and 32
  // bits means a byte per channel with the top byte ignored.
  if (f.bitCount == 16) return {0x7C00, 0x03E0, 0x001F};
  return {0xFF0000, 0xFF00, 0xFF};
}

// Bit-field masks that follow a plain 40-byte header come before the palette.
std::uint64_t paletteStart(const InfoFields& f, std::uint32_t headerSize) {
  std::uint64_t start = kInfo + headerSize;
  if (headerSize == 40 && f.compression == kBitFields) start += 12;
  if (headerSize == 40 && f.compression == kAlphaBitFields) start += 16;
  return start;
}

// The palette ends where the pixel data begins, so a core header (which has no
// colour count) may carry fewer entries than its bit depth allows.
std::vector<PixelWord> readPalette(const ByteReader& file, const InfoFields& f,
                                   std::uint32_t headerSize, std::uint64_t dataOffset) {
  // The caller comes here with bitCount at 8 or less, so capacity is at most 256.
  const std::uint64_t capacity = std::uint64_t{1} << f.bitCount;
  if (f.colorsUsed > capacity) rejectPicture();
  const std::uint64_t entrySize = headerSize == 12 ? 3 : 4;
  const std::uint64_t start = paletteStart(f, headerSize);
  // With an 8-bit core header the palette starts at 14 + 12 = 26; if the pixel data starts at 74,
  // there is room for (74 - 26) / 3 = 16 entries, so count is 16 and not 256.
  const std::uint64_t room = dataOffset > start ? (dataOffset - start) / entrySize : 0;
  const std::uint64_t count = std::min<std::uint64_t>(f.colorsUsed ? f.colorsUsed : capacity, room);
  if (count == 0) rejectPicture();
  const auto bytes = file.bytes(start, count * entrySize);
  std::vector<PixelWord> palette(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto* entry = &bytes[i * entrySize];
    palette[i] = (PixelWord{static_cast<std::uint8_t>(entry[2])} << 16) |
                 (PixelWord{static_cast<std::uint8_t>(entry[1])} << 8) |
                 static_cast<std::uint8_t>(entry[0]);
  }
  return palette;
}

void checkDataRegion(const ByteReader& file, BmpLayout& layout, const InfoFields& f) {
  if (f.sizeImage != 0 && !file.holds(layout.dataOffset, f.sizeImage)) rejectPicture();
  // Rows are padded to 4 bytes: width 5 at 24 bits gives (120 + 31) / 32 = 4 words, so 16 bytes
  // for 15 bytes of pixels.
  layout.stride = ((static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(f.bitCount) + 31) / 32) * 4;
  if (!isRunLength(layout.encoding)) {
    layout.dataLength = layout.stride * static_cast<std::uint64_t>(layout.height);
  } else if (f.sizeImage != 0) {
    layout.dataLength = f.sizeImage;
  } else {
    // The subtraction below is unsigned, so an offset past the end would wrap to a huge length.
    if (layout.dataOffset > file.size()) rejectPicture();
    layout.dataLength = file.size() - layout.dataOffset;
  }
  if (!file.holds(layout.dataOffset, layout.dataLength)) rejectPicture();
}

}  // namespace

BmpLayout readBmpLayout(const ByteReader& file) {
  if (file.u8(0) != 'B' || file.u8(1) != 'M') rejectPicture();
  if (file.u32(2) > file.size()) rejectPicture();  // the file was cut short
  const std::uint32_t headerSize = file.u32(kInfo);
  if (!knownHeaderSize(headerSize) || !file.holds(kInfo, headerSize)) rejectPicture();
  const InfoFields f = readInfoFields(file, headerSize);
  if (f.planes != 1 || f.densityX > kMaxDensity || f.densityY > kMaxDensity) rejectPicture();
  // Negated in 64 bits, where even -2147483648 has a positive counterpart.
  const std::int64_t height = f.height < 0 ? -f.height : f.height;
  checkPictureSize(f.width, height);

  BmpLayout layout;
  layout.width = static_cast<std::int32_t>(f.width);
  layout.height = static_cast<std::int32_t>(height);
  layout.topDown = f.height < 0;
  layout.bitCount = f.bitCount;
  // Depths outside its list are rejected, so from here on bitCount <= 8 means 1, 2, 4 or 8.
  layout.encoding = encodingOf(f, headerSize);
  layout.dataOffset = file.u32(10);
  // RleCanvas places rows from the bottom up, so it could not paint a top-down picture the right
  // way round.
  if (isRunLength(layout.encoding) && layout.topDown) rejectPicture();
  if (layout.encoding == BmpEncoding::BitFields) layout.masks = masksOf(file, f, headerSize);
  if (f.bitCount <= 8) layout.palette = readPalette(file, f, headerSize, layout.dataOffset);
  checkDataRegion(file, layout, f);
  return layout;
}

}  // namespace pixmura::platform
