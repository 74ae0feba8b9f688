/*
 * Copies the rows and columns that both views have, counted from row 0; target pixels beyond them
 * keep their values.
 */
#include "pixmura/platform/pictures/pixel_view.hpp"

#include <algorithm>

namespace pixmura::platform {

void copyPixels(ConstPixelView from, PixelView to) noexcept {
  const std::int32_t width = std::min(from.width, to.width);
  const std::int32_t height = std::min(from.height, to.height);
  if (width <= 0) return;
  for (std::int32_t y = 0; y < height; ++y) std::copy_n(from.row(y), width, to.row(y));
}

}  // namespace pixmura::platform
