/*
 * Checks channel masks once, at construction, so that taking channels out of pixels later needs no
 * checks.
 */
#include "platform/pictures/readers/bit_fields.hpp"

#include <bit>

#include "platform/pictures/picture_limits.hpp"

namespace pixmura::platform {

ChannelMask::ChannelMask(std::uint32_t mask) : mask_(mask) {
  if (mask == 0) rejectPicture();
  // For 0x7C00 the shift is 10 and bits is 0x1F; 0x1F & 0x20 is 0, so the run has no gap.
  shift_ = std::countr_zero(mask);
  const std::uint32_t bits = mask >> shift_;
  if ((bits & (bits + 1)) != 0) rejectPicture();  // a gap between set bits
  max_ = bits;
}

BitFields::BitFields(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int bitCount)
    : red_(red), green_(green), blue_(blue) {
  // Built in 64 bits, since shifting a 32-bit value by 32 would be undefined.
  const std::uint64_t pixelBits = (std::uint64_t{1} << bitCount) - 1;
  if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0 ||
      ((std::uint64_t{red} | green | blue) & ~pixelBits) != 0)
    rejectPicture();
}

}  // namespace pixmura::platform
