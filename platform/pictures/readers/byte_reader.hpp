#pragma once
// Little-endian reads from file content; a read past the end rejects the picture.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pictures/picture_limits.hpp"

namespace pixmura::platform {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  // The bytes [offset, offset + length); rejects the picture when they are not all there.
  std::span<const std::byte> bytes(std::uint64_t offset, std::uint64_t length) const {
    if (!holds(offset, length)) rejectPicture();
    return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  }
  std::uint8_t u8(std::uint64_t offset) const { return static_cast<std::uint8_t>(bytes(offset, 1)[0]); }
  std::uint16_t u16(std::uint64_t offset) const {
    const auto b = bytes(offset, 2);
    return static_cast<std::uint16_t>(byteAt(b, 0) | (byteAt(b, 1) << 8));
  }
  std::uint32_t u32(std::uint64_t offset) const {
    const auto b = bytes(offset, 4);
    return byteAt(b, 0) | (byteAt(b, 1) << 8) | (byteAt(b, 2) << 16) | (byteAt(b, 3) << 24);
  }
  std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

 private:
  static std::uint32_t byteAt(std::span<const std::byte> b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]);
  }
  std::span<const std::byte> bytes_;
};

}  // namespace pixmura::platform
