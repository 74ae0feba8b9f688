#include "platform/pictures/bmp_encoder.hpp"

#include <bit>
#include <cstdint>
#include <cstring>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

constexpr std::size_t kHeadersSize = 14 + 40;
// 2835 pixels per metre: 72 per inch.
constexpr std::uint32_t kDensity = 2835;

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

std::uint64_t strideOf(ConstPixelView image) {
  return (static_cast<std::uint64_t>(image.width) * 3 + 3) / 4 * 4;
}

void storeWord(std::byte* at, std::uint32_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
  std::memcpy(at, &word, sizeof word);
}

// B, G, R of each pixel: four pixels make three words; the rest byte by byte,
// then the padding's zeros.
void encodeRow(const PixelWord* row, std::int32_t width, std::byte* out, std::size_t stride) {
  const std::int32_t whole = width / 4 * 4;
  std::byte* at = out;
  for (std::int32_t x = 0; x < whole; x += 4, at += 12) {
    const PixelWord p0 = row[x], p1 = row[x + 1], p2 = row[x + 2], p3 = row[x + 3];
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

std::size_t bmpFileSize(ConstPixelView image) {
  if (image.width < 0 || image.height < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  const std::uint64_t dataSize = strideOf(image) * static_cast<std::uint64_t>(image.height);
  if (dataSize > 0xFFFFFFFFu - kHeadersSize) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return static_cast<std::size_t>(kHeadersSize + dataSize);
}

void encodeBmpInto(ConstPixelView image, std::span<std::byte> file) {
  const auto stride = static_cast<std::size_t>(strideOf(image));
  const std::size_t dataSize = file.size() - kHeadersSize;
  ByteWriter w(file.data());
  w.u8('B');
  w.u8('M');
  w.u32(static_cast<std::uint32_t>(file.size()));
  w.u32(0);
  w.u32(kHeadersSize);
  w.u32(40);
  w.u32(static_cast<std::uint32_t>(image.width));
  w.u32(static_cast<std::uint32_t>(image.height));
  w.u16(1);   // planes
  w.u16(24);  // bits per pixel
  w.u32(0);   // uncompressed
  w.u32(static_cast<std::uint32_t>(dataSize));
  w.u32(kDensity);
  w.u32(kDensity);
  w.u32(0);  // colours used
  w.u32(0);  // colours important
  // Rows bottom-up, each padded to four bytes.
  std::byte* target = file.data() + kHeadersSize;
  for (std::int32_t y = image.height - 1; y >= 0; --y, target += stride)
    encodeRow(image.row(y), image.width, target, stride);
}

std::vector<std::byte> encodeBmp(ConstPixelView image) {
  std::vector<std::byte> file(bmpFileSize(image));
  encodeBmpInto(image, file);
  return file;
}

}  // namespace pixmura::platform
