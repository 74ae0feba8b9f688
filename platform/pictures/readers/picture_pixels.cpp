/*
 * Allocates the pixels decoders write into; blankPixels builds on unsetPixels, so in both the size
 * is checked and the bytes are reserved in the caller's budget before any memory is taken.
 */
#include "platform/pictures/readers/picture_pixels.hpp"

#include <algorithm>

namespace pixmura::platform {

PixelStore blankPixels(std::int32_t width, std::int32_t height, DecodeBudget& budget, PixelWord fill) {
  PixelStore pixels = unsetPixels(width, height, budget);
  std::fill(pixels.begin(), pixels.end(), fill);
  return pixels;
}

PixelStore unsetPixels(std::int32_t width, std::int32_t height, DecodeBudget& budget) {
  checkPictureSize(width, height);
  budget.reserve(pixelBytes(width, height));
  return PixelStore(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

}  // namespace pixmura::platform
