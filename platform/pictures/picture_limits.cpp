/*
 * Turns failed size and budget checks into runtime errors, so that a decoder can stop before it
 * allocates.
 */
#include "platform/pictures/picture_limits.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

void rejectPicture() { raiseRuntimeError(RuntimeError::InvalidPicture); }

bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
  // Each side is capped at 2^28 before the product is formed, so width * height stays within 2^56
  // and cannot overflow 64 bits.
  return width >= 1 && height >= 1 && width <= kMaxPicturePixels && height <= kMaxPicturePixels &&
         width * height <= kMaxPicturePixels;
}

void checkPictureSize(std::int64_t width, std::int64_t height) {
  if (!pictureSizeAllowed(width, height)) rejectPicture();
}

DecodeBudget::DecodeBudget(std::uint64_t fileBytes) : limit_(pictureMemoryBudget()), used_(0) {
  reserve(fileBytes);
}

void DecodeBudget::reserve(std::uint64_t bytes) {
  // Comparing with what remains, instead of adding to used_ first, keeps a huge request from
  // wrapping round.
  if (!fits(bytes)) raiseRuntimeError(RuntimeError::OutOfMemory);
  used_ += bytes;
}

std::uint64_t pixelBytes(std::int64_t width, std::int64_t height) {
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * sizeof(PixelWord);
}

}  // namespace pixmura::platform
