#pragma once
// Colour channels packed into 16- or 32-bit pixels by masks, as in BMP bit
// fields. A channel of any width is scaled to 8 bits.
#include <cstdint>

#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

class ChannelMask {
 public:
  ChannelMask() = default;
  // Rejects the picture unless mask is one run of set bits.
  explicit ChannelMask(std::uint32_t mask);

  std::uint32_t mask() const { return mask_; }
  std::uint8_t valueIn(std::uint32_t pixel) const {
    const std::uint64_t v = (pixel & mask_) >> shift_;
    return static_cast<std::uint8_t>((v * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint64_t max_ = 1;
};

class BitFields {
 public:
  // Rejects masks that are empty, not contiguous, overlapping or wider than the pixel.
  BitFields(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bitCount);

  PixelWord pixelWordOf(std::uint32_t pixel) const {
    return (PixelWord{red_.valueIn(pixel)} << 16) | (PixelWord{green_.valueIn(pixel)} << 8) |
           blue_.valueIn(pixel);
  }

 private:
  ChannelMask red_, green_, blue_;
};

}  // namespace pixmura::platform
