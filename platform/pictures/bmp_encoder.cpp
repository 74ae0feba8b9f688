#include "platform/pictures/bmp_encoder.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

constexpr std::size_t kHeadersSize = 14 + 40;
// 2835 pixels per metre: 72 per inch.
constexpr std::uint32_t kDensity = 2835;

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::byte>& out) : out_(out) {}
  void u8(std::uint32_t v) { out_.push_back(static_cast<std::byte>(v & 0xFF)); }
  void u16(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v);
    u16(v >> 16);
  }

 private:
  std::vector<std::byte>& out_;
};

}  // namespace

std::vector<std::byte> encodeBmp(ConstPixelView image) {
  if (image.width < 0 || image.height < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  const std::uint64_t stride = (static_cast<std::uint64_t>(image.width) * 3 + 3) / 4 * 4;
  const std::uint64_t dataSize = stride * static_cast<std::uint64_t>(image.height);
  if (dataSize > 0xFFFFFFFFu - kHeadersSize) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  std::vector<std::byte> out;
  out.reserve(kHeadersSize + dataSize);
  ByteWriter w(out);
  w.u8('B');
  w.u8('M');
  w.u32(static_cast<std::uint32_t>(kHeadersSize + dataSize));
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
  // Rows bottom-up, each padded to four bytes with zeros.
  out.resize(kHeadersSize + dataSize, std::byte{0});
  std::byte* target = out.data() + kHeadersSize;
  for (std::int32_t y = image.height - 1; y >= 0; --y, target += stride) {
    const PixelWord* row = image.row(y);
    for (std::int32_t x = 0; x < image.width; ++x) {
      target[3 * x] = static_cast<std::byte>(row[x]);
      target[3 * x + 1] = static_cast<std::byte>(row[x] >> 8);
      target[3 * x + 2] = static_cast<std::byte>(row[x] >> 16);
    }
  }
  return out;
}

}  // namespace pixmura::platform
