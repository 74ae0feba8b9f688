#pragma once
// Walking, in number order, the shown items that may overlap a place: the
// numbers come from the search by place instead of from every number, and are
// fetched again whenever an item moves or changes its shown flag on the way, so
// the walk meets the same items in the same order as a walk over every number.
// What is visited is tested exactly by the caller.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "core/compositor/overlap.hpp"
#include "core/state/item_tables.hpp"

namespace pixmura::compositor {

enum class WalkOrder { LowestFirst, HighestFirst };

// The closed range of pixels the place touches; none when its far edges leave
// 32 bits, since then testing any item raises and the walk must meet them all.
inline std::optional<ShownPlaces::Area> areaOf(const Place& place) {
  const std::int64_t right = std::int64_t{place.x} + place.width;
  const std::int64_t bottom = std::int64_t{place.y} + place.height;
  constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
  if (right < low || right > high || bottom < low || bottom > high) return std::nullopt;
  return ShownPlaces::Area{std::min<std::int64_t>(place.x, right), std::min<std::int64_t>(place.y, bottom),
                           std::max<std::int64_t>(place.x, right), std::max<std::int64_t>(place.y, bottom)};
}

// Numbers 0 up to end - 1, in `order`.
template <class Slot, std::size_t N, class Visit>
void forEachNearby(const ItemTables<Slot, N>& tables, const Place& place, std::int32_t end,
                   WalkOrder order, Visit&& visit) {
  const bool lowestFirst = order == WalkOrder::LowestFirst;
  const std::optional<ShownPlaces::Area> area = areaOf(place);
  ShownPlaces::Numbers room(tables.places);
  std::vector<std::int16_t>& numbers = room.get();
  if (!area || !tables.places.collect(*area, end, numbers)) {
    for (std::int32_t i = lowestFirst ? 0 : end - 1; lowestFirst ? i < end : i >= 0; i += lowestFirst ? 1 : -1)
      visit(i);
    return;
  }
  std::uint64_t seen = tables.places.changes();
  for (std::size_t k = 0; k < numbers.size();) {
    const std::int16_t i = lowestFirst ? numbers[k] : numbers[numbers.size() - 1 - k];
    visit(i);
    if (tables.places.changes() == seen) {
      ++k;
      continue;
    }
    seen = tables.places.changes();
    tables.places.collect(*area, end, numbers);
    // Those already passed are dropped from the count: the next is the first beyond i.
    const auto beyond = lowestFirst ? std::upper_bound(numbers.begin(), numbers.end(), i) - numbers.begin()
                                    : numbers.end() - std::lower_bound(numbers.begin(), numbers.end(), i);
    k = static_cast<std::size_t>(beyond);
  }
}

}  // namespace pixmura::compositor
