/*
 * Decodes a bitmap held in memory into pixel words with rows top-down. The header is read into a
 * layout first, and everything after depends on it: run-length data goes to its own decoder, other
 * data through one shared row loop that is handed a decoder for the pixel form. The budget starts
 * with the file's own bytes and is passed down to the code that makes the pixels.
 */
#include "platform/pictures/portable/bmp_decoder.hpp"
#include "platform/pictures/portable/picture_content.hpp"

#include <optional>

#include "platform/pictures/portable/bit_fields.hpp"
#include "platform/pictures/portable/bmp_header.hpp"
#include "platform/pictures/portable/bmp_rle.hpp"

namespace pixmura::platform {

namespace {

PixelWord paletteColour(const BmpLayout& layout, std::uint32_t index) {
  // A palette may hold fewer colours than the index bits can name: a 4-bit index of 12 with 10
  // entries rejects the picture.
  if (index >= layout.palette.size()) rejectPicture();
  return layout.palette[index];
}

std::uint32_t byteAt(std::span<const std::byte> row, std::size_t i) {
  return static_cast<std::uint8_t>(row[i]);
}

// Packed indices, the leftmost pixel in the highest bits of each byte.
void decodeIndexedRow(const BmpLayout& layout, std::span<const std::byte> row, PixelWord* out) {
  const int bits = layout.bitCount;
  const std::uint32_t mask = (1u << bits) - 1;
  for (std::int32_t x = 0; x < layout.width; ++x) {
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
    // Bit counts that divide 8 keep a pixel within one byte. With 4 bits, x = 3 starts at bit 12:
    // byte 1, shifted by 8 - 4 - 4 = 0, which is the low half.
    const std::uint32_t index = (byteAt(row, bit / 8) >> (8 - bits - bit % 8)) & mask;
    out[x] = paletteColour(layout, index);
  }
}

void decodeBgrRow(const BmpLayout& layout, std::span<const std::byte> row, PixelWord* out) {
  for (std::int32_t x = 0; x < layout.width; ++x) {
    const std::size_t i = static_cast<std::size_t>(x) * 3;
    // Stored as blue, green, red: bytes 10 20 30 (hex) become 0x302010, with the top byte zero.
    out[x] = (byteAt(row, i + 2) << 16) | (byteAt(row, i + 1) << 8) | byteAt(row, i);
  }
}

void decodeBitFieldRow(const BmpLayout& layout, const BitFields& fields,
                       std::span<const std::byte> row, PixelWord* out) {
  const std::size_t bytesPerPixel = static_cast<std::size_t>(layout.bitCount) / 8;
  for (std::int32_t x = 0; x < layout.width; ++x) {
    const std::size_t i = static_cast<std::size_t>(x) * bytesPerPixel;
    std::uint32_t pixel = 0;
    // The lowest byte comes first, so the bytes 34 12 (hex) make 0x1234 before the masks are
    // applied.
    for (std::size_t b = 0; b < bytesPerPixel; ++b) pixel |= byteAt(row, i + b) << (8 * b);
    out[x] = fields.pixelWordOf(pixel);
  }
}

void decodeRows(const BmpLayout& layout, const ByteReader& file, std::vector<PixelWord>& pixels,
                auto&& decodeRow) {
  for (std::int32_t i = 0; i < layout.height; ++i) {
    // i counts rows as stored and y as shown: in a bottom-up file of height 3, stored row 0 lands
    // in y = 2.
    const std::int32_t y = layout.topDown ? i : layout.height - 1 - i;
    const auto row = file.bytes(layout.dataOffset + static_cast<std::uint64_t>(i) * layout.stride, layout.stride);
    decodeRow(row, &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width)]);
  }
}

std::vector<PixelWord> decodeRle(const BmpLayout& layout, const ByteReader& file, DecodeBudget& budget) {
  return decodeBmpRle(file.bytes(layout.dataOffset, layout.dataLength), layout.width, layout.height,
                      layout.bitCount, layout.palette, budget);
}

std::vector<PixelWord> decodeUncompressed(const BmpLayout& layout, const ByteReader& file,
                                          DecodeBudget& budget) {
  std::optional<BitFields> fields;
  // The last branch below dereferences fields, so whatever is neither Indexed nor Bgr24 must be
  // BitFields here; decodeBmp sends run-length encodings elsewhere.
  if (layout.encoding == BmpEncoding::BitFields)
    fields.emplace(layout.masks[0], layout.masks[1], layout.masks[2], layout.bitCount);
  std::vector<PixelWord> pixels = blankPixels(layout.width, layout.height, budget);
  if (layout.encoding == BmpEncoding::Indexed)
    decodeRows(layout, file, pixels, [&](auto row, PixelWord* out) { decodeIndexedRow(layout, row, out); });
  else if (layout.encoding == BmpEncoding::Bgr24)
    decodeRows(layout, file, pixels, [&](auto row, PixelWord* out) { decodeBgrRow(layout, row, out); });
  else
    decodeRows(layout, file, pixels,
               [&](auto row, PixelWord* out) { decodeBitFieldRow(layout, *fields, row, out); });
  return pixels;
}

}  // namespace

PictureRef decodeBmp(std::span<const std::byte> content) {
  const ByteReader file(content);
  const BmpLayout layout = readBmpLayout(file);
  DecodeBudget budget(content.size());
  return makePicture(layout.width, layout.height,
                     isRunLength(layout.encoding) ? decodeRle(layout, file, budget)
                                                  : decodeUncompressed(layout, file, budget));
}

}  // namespace pixmura::platform
