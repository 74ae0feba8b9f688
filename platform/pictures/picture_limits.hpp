#pragma once
// The sizes a decoder accepts and the memory it may take, checked before it
// allocates anything, and the one way a decoder reports content it cannot read.
#include <cstdint>

#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/pictures/picture_limits.hpp"

namespace pixmura::platform {

// Pixel indices stay well inside 32 bits, whatever the budget.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

// Raises 481 "Invalid picture".
[[noreturn]] void rejectPicture();

// At least one pixel each way and at most kMaxPicturePixels in all; a side may
// be longer than 16 bits can count.
bool pictureSizeAllowed(std::int64_t width, std::int64_t height);
// Raises 481 unless width x height is a size a picture may have.
void checkPictureSize(std::int64_t width, std::int64_t height);

// The memory of one load, counted against the budget as the decoder plans it.
class DecodeBudget {
 public:
  // The file's bytes are held for the whole decode.
  explicit DecodeBudget(std::uint64_t fileBytes);

  bool fits(std::uint64_t bytes) const { return bytes <= remaining(); }
  // Raises 7 "Out of memory" when bytes more would pass the budget.
  void reserve(std::uint64_t bytes);
  std::uint64_t remaining() const { return used_ < limit_ ? limit_ - used_ : 0; }

 private:
  std::uint64_t limit_;
  std::uint64_t used_;
};

// The bytes of width x height pixel words (sizes already checked).
std::uint64_t pixelBytes(std::int64_t width, std::int64_t height);

}  // namespace pixmura::platform
