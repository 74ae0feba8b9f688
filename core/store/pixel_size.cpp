/*
 * Divides in float before widening, so the single-precision quotient is what gets rounded: 37.5
 * twips at 15 gives 2.5, then 2.
 */
#include "core/store/pixel_size.hpp"

#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_rounding.hpp"

namespace pixmura::store {

std::int16_t pixelsOfTwips(float twips, float twipsPerPixel) {
  const float quotient = twips / twipsPerPixel;
  return platform::roundToInteger(static_cast<double>(quotient));
}

}  // namespace pixmura::store
