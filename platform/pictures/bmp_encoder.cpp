/*
 * Encodes a pixel view as an uncompressed 24-bit BMP, in pieces, so a large image needs no second
 * full copy in memory. The constructor fixes the sizes; next() then yields the headers, runs of
 * rows from the bottom of the image upwards, and at last an empty span. The pieces share one
 * buffer, so a span holds its content only until the following call. encodeBmp joins the pieces
 * for callers that want the whole file.
 */
#include "platform/pictures/bmp_encoder.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

// The 14-byte file header and the 40-byte info header.
constexpr std::size_t kHeadersSize = 14 + 40;
// 2835 pixels per metre: 72 per inch.
constexpr std::uint32_t kDensity = 2835;
// Big enough that a write costs little per byte, small enough to stay in cache.
constexpr std::size_t kPieceSize = std::size_t{256} << 10;

// Writes numbers low byte first whatever the machine's own order. It does not check for room; the
// buffer must hold all that is written.
class ByteWriter {
 public:
  explicit ByteWriter(std::byte* out) : out_(out) {}
  void u8(std::uint32_t v) { *out_++ = static_cast<std::byte>(v & 0xFF); }
  void u16(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v);
    u16(v >> 16);
  }

 private:
  std::byte* out_;
};

std::size_t strideOf(ConstPixelView image) {
  if (image.width < 0 || image.height < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) / 4 * 4
  // = 16.
  return (static_cast<std::size_t>(image.width) * 3 + 3) / 4 * 4;
}

std::size_t fileSizeOf(ConstPixelView image, std::size_t stride) {
  const std::uint64_t dataSize = std::uint64_t{stride} * static_cast<std::uint64_t>(image.height);
  // The header stores the file size in 32 bits, so the pixel data must leave room for the headers
  // below that limit.
  if (dataSize > 0xFFFFFFFFu - kHeadersSize) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return static_cast<std::size_t>(kHeadersSize + dataSize);
}

void writeHeaders(ConstPixelView image, std::size_t fileSize, std::byte* out) {
  ByteWriter w(out);
  w.u8('B');
  w.u8('M');
  w.u32(static_cast<std::uint32_t>(fileSize));
  w.u32(0);
  w.u32(kHeadersSize);
  w.u32(40);
  w.u32(static_cast<std::uint32_t>(image.width));
  // A positive height declares the rows as bottom-up, which is the order next() delivers.
  w.u32(static_cast<std::uint32_t>(image.height));
  w.u16(1);   // planes
  w.u16(24);  // bits per pixel
  w.u32(0);   // uncompressed
  w.u32(static_cast<std::uint32_t>(fileSize - kHeadersSize));
  w.u32(kDensity);
  w.u32(kDensity);
  w.u32(0);  // colours used
  w.u32(0);  // colours important
}

void storeWord(std::byte* at, std::uint32_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  std::memcpy(at, &word, sizeof word);
}

// B, G, R of each pixel: four pixels make three words; the rest byte by byte,
// then the padding's zeros.
void encodeRow(const PixelWord* row, std::int32_t width, std::byte* out, std::size_t stride) {
  // A width of 6 makes one group of four pixels (12 bytes), two single pixels (6 bytes) and 2
  // bytes of padding, a stride of 20.
  const std::int32_t whole = width / 4 * 4;
  std::byte* at = out;
  for (std::int32_t x = 0; x < whole; x += 4, at += 12) {
    const PixelWord p0 = row[x], p1 = row[x + 1], p2 = row[x + 2], p3 = row[x + 3];
    // The mask clears the fourth byte of p0, which the lowest byte of p1 takes over; the next two
    // words continue the same way.
    storeWord(at, (p0 & 0xFFFFFFu) | (p1 << 24));
    storeWord(at + 4, ((p1 >> 8) & 0xFFFFu) | (p2 << 16));
    storeWord(at + 8, ((p2 >> 16) & 0xFFu) | (p3 << 8));
  }
  for (std::int32_t x = whole; x < width; ++x, at += 3) {
    at[0] = static_cast<std::byte>(row[x]);
    at[1] = static_cast<std::byte>(row[x] >> 8);
    at[2] = static_cast<std::byte>(row[x] >> 16);
  }
  std::memset(at, 0, stride - static_cast<std::size_t>(at - out));
}

}  // namespace

// Later initialisers read stride_ and rowsPerPiece_, so the class must declare those members
// first. A width of 1000 has a stride of 3000, so 262144 / 3000 gives 87 rows per piece. A row
// larger than a piece still gets one, and the inner max avoids dividing by zero for an empty
// width. The buffer also has to hold the headers, even when the rows need less.
BmpPieces::BmpPieces(ConstPixelView image)
    : image_(image),
      stride_(strideOf(image)),
      fileSize_(fileSizeOf(image, stride_)),
      rowsPerPiece_(static_cast<std::int32_t>(
          std::clamp<std::size_t>(kPieceSize / std::max<std::size_t>(stride_, 1), 1,
                                  static_cast<std::size_t>(std::max(image.height, 1))))),
      nextRow_(image.height - 1),
      buffer_(new std::byte[std::max(kHeadersSize, static_cast<std::size_t>(rowsPerPiece_) * stride_)]) {}

std::span<const std::byte> BmpPieces::next() {
  if (!headersOut_) {
    headersOut_ = true;
    writeHeaders(image_, fileSize_, buffer_.get());
    return {buffer_.get(), kHeadersSize};
  }
  std::byte* at = buffer_.get();
  // nextRow_ ends at -1, after which the loop adds nothing and the span is empty. An image without
  // width or height reaches that right after its headers.
  for (std::int32_t n = 0; n < rowsPerPiece_ && nextRow_ >= 0; ++n, --nextRow_, at += stride_)
    encodeRow(image_.row(nextRow_), image_.width, at, stride_);
  return {buffer_.get(), static_cast<std::size_t>(at - buffer_.get())};
}

std::vector<std::byte> encodeBmp(ConstPixelView image) {
  BmpPieces pieces(image);
  std::vector<std::byte> file;
  // The exact size is known in advance, so appending the pieces does not reallocate.
  file.reserve(pieces.fileSize());
  for (auto piece = pieces.next(); !piece.empty(); piece = pieces.next())
    file.insert(file.end(), piece.begin(), piece.end());
  return file;
}

}  // namespace pixmura::platform
