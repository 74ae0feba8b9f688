/*
 * Bounds picture dimensions and allocates pixels only after that check, with failures raised
 * through rejectPicture.
 */
#include "platform/pictures/portable/picture_limits.hpp"

#include <algorithm>

#include "pixmura/platform/pictures/colorref.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

void rejectPicture() { raiseRuntimeError(RuntimeError::InvalidPicture); }

bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
  // The side limits run first, so the product cannot overflow. Both limits matter: 16384 x 16384
  // is exactly 2^28 and passes, while 20000 x 20000 has allowed sides but 400,000,000 pixels and
  // fails.
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

void checkPictureSize(std::int64_t width, std::int64_t height) {
  if (!pictureSizeAllowed(width, height)) rejectPicture();
}

PixelStore blankPixels(std::int32_t width, std::int32_t height) {
  PixelStore pixels = unsetPixels(width, height);
  std::fill(pixels.begin(), pixels.end(), PixelWord{0});
  return pixels;
}

PixelStore unsetPixels(std::int32_t width, std::int32_t height) {
  // Must precede the casts below, which would turn a negative side into a huge count.
  checkPictureSize(width, height);
  return PixelStore(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

}  // namespace pixmura::platform
