/*
 * Turns the bytes of a BMP file into top-down rows of 0xRRGGBB words. The headers are read and
 * checked first, and the resulting layout steers the rest: run-length data goes to the RLE
 * decoder, other data through decodeRows, which hands each stored row to the row decoder for its
 * encoding. The row decoders do not check the row's length themselves; they rely on a stride that
 * covers layout.width pixels. One DecodeBudget, made from the file's size, goes to whichever path
 * allocates the pixels.
 */
#include "platform/pictures/readers/bmp_decoder.hpp"
#include "platform/pictures/readers/decoded_pixels.hpp"

#include <bit>
#include <cstring>
#include <optional>

#include "platform/pictures/readers/bit_fields.hpp"
#include "platform/pictures/readers/bmp_header.hpp"
#include "platform/pictures/readers/bmp_rle.hpp"
#include "platform/pictures/readers/picture_pixels.hpp"

namespace pixmura::platform {

namespace {

PixelWord paletteColour(const BmpLayout& layout, std::uint32_t index) {
  // The palette may hold fewer entries than the bit depth can address: with 10 entries at 4 bits,
  // index 12 rejects the picture.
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
    // At 4 bits, x = 2 gives bit 8, so byte 1 shifted by 8 - 4 - 0 = 4, its high nibble; x = 3
    // gives bit 12 and a shift of 0, the low nibble.
    const std::uint32_t index = (byteAt(row, bit / 8) >> (8 - bits - bit % 8)) & mask;
    out[x] = paletteColour(layout, index);
  }
}

// Little-endian, from any alignment.
std::uint32_t wordAt(const std::byte* p) {
  std::uint32_t word;
  std::memcpy(&word, p, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  return word;
}

// Four pixels from each three words; the last few pixels of a row byte by byte.
void decodeBgrRow(const BmpLayout& layout, std::span<const std::byte> row, PixelWord* out) {
  const std::byte* in = row.data();
  // A width of 10 gives 8 pixels by words and 2 by bytes, so no word read goes past the row's own
  // pixels.
  const std::int32_t whole = layout.width / 4 * 4;
  for (std::int32_t x = 0; x < whole; x += 4, in += 12) {
    const std::uint32_t a = wordAt(in), b = wordAt(in + 4), c = wordAt(in + 8);
    out[x] = a & 0xFFFFFFu;
    // This pixel straddles two words: its blue is the top byte of a, its green and red are the low
    // half of b.
    out[x + 1] = (a >> 24) | ((b & 0xFFFFu) << 8);
    out[x + 2] = (b >> 16) | ((c & 0xFFu) << 16);
    out[x + 3] = c >> 8;
  }
  for (std::int32_t x = whole; x < layout.width; ++x) {
    const std::size_t i = static_cast<std::size_t>(x) * 3;
    out[x] = (byteAt(row, i + 2) << 16) | (byteAt(row, i + 1) << 8) | byteAt(row, i);
  }
}

void decodeBitFieldRow(const BmpLayout& layout, const BitFields& fields,
                       std::span<const std::byte> row, PixelWord* out) {
  const std::byte* in = row.data();
  if (layout.bitCount == 32) {
    for (std::int32_t x = 0; x < layout.width; ++x, in += 4) out[x] = fields.pixelWordOf(wordAt(in));
    return;
  }
  // encodingOf gives BitFields to 16 and 32 bits alone, so a pixel here is two bytes.
  for (std::int32_t x = 0; x < layout.width; ++x, in += 2)
    out[x] = fields.pixelWordOf(static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8));
}

void decodeRows(const BmpLayout& layout, const ByteReader& file, PixelStore& pixels,
                auto&& decodeRow) {
  for (std::int32_t i = 0; i < layout.height; ++i) {
    // In a bottom-up file of height 3 the first stored row, i = 0, lands at y = 2.
    const std::int32_t y = layout.topDown ? i : layout.height - 1 - i;
    const auto row = file.bytes(layout.dataOffset + static_cast<std::uint64_t>(i) * layout.stride, layout.stride);
    decodeRow(row, &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width)]);
  }
}

PixelStore decodeRle(const BmpLayout& layout, const ByteReader& file, DecodeBudget& budget) {
  return decodeBmpRle(file.bytes(layout.dataOffset, layout.dataLength), layout.width, layout.height,
                      layout.bitCount, layout.palette, budget);
}

PixelStore decodeUncompressed(const BmpLayout& layout, const ByteReader& file, DecodeBudget& budget) {
  std::optional<BitFields> fields;
  // Masks that do not fit together are rejected here, before pixel memory is taken.
  if (layout.encoding == BmpEncoding::BitFields)
    fields.emplace(layout.masks[0], layout.masks[1], layout.masks[2], layout.bitCount);
  // Every row is decoded in full.
  PixelStore pixels = unsetPixels(layout.width, layout.height, budget);
  // The last branch may dereference fields because run-length layouts do not come to this
  // function, which leaves BitFields as the one encoding there.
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

DecodedPixels decodeBmp(std::span<const std::byte> content) {
  const ByteReader file(content);
  const BmpLayout layout = readBmpLayout(file);
  DecodeBudget budget(content.size());
  return {layout.width, layout.height,
                     isRunLength(layout.encoding) ? decodeRle(layout, file, budget)
                                                  : decodeUncompressed(layout, file, budget)};
}

}  // namespace pixmura::platform
