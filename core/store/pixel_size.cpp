#include "core/store/pixel_size.hpp"

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::store {

std::int16_t pixelsOfTwips(float twips, float twipsPerPixel) {
  const float quotient = twips / twipsPerPixel;
  return platform::roundToInteger(static_cast<double>(quotient));
}

}  // namespace pixmura::store
