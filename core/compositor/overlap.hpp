#pragma once
// Whether a shown item lies over the place where another item is about to be
// shown. Edges that only touch do not overlap. The new place's far edges are
// 32-bit sums, the shown item's 16-bit ones; every sum is formed, so an item
// reaching past 32767 raises 6 "Overflow" whenever it is tested.
#include <cstdint>
#include <limits>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_rounding.hpp"

namespace pixmura::compositor {

// The rectangle an item is about to take: (x, y) and the item's own size.
struct Place {
  std::int32_t x;
  std::int32_t y;
  std::int16_t width;
  std::int16_t height;
};

inline std::int32_t checkedAdd32(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
    platform::raiseRuntimeError(platform::RuntimeError::Overflow);
  return static_cast<std::int32_t>(sum);
}

template <class Slot>
bool overlaps(const Slot& item, const Place& place) {
  const std::int32_t placeRight = checkedAdd32(place.x, place.width);
  const std::int32_t placeBottom = checkedAdd32(place.y, place.height);
  const std::int16_t itemRight = platform::checkedAdd16(item.X, item.Width);
  const std::int16_t itemBottom = platform::checkedAdd16(item.Y, item.Height);
  const bool apart = item.X >= placeRight || itemRight <= place.x || item.Y >= placeBottom ||
                     itemBottom <= place.y;
  return !apart;
}

template <class Slot>
Place placeOf(const Slot& slot, std::int32_t x, std::int32_t y) {
  return {x, y, slot.Width, slot.Height};
}

}  // namespace pixmura::compositor
