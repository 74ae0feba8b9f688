#pragma once
// Lifting, in number order, the shown items that must end above a newly shown
// one: each overlapping item is taken off through the control's own public
// operation and marked shown again, since it is only off the target for a moment.
#include <cstddef>
#include <cstdint>

#include "core/compositor/nearby_items.hpp"
#include "core/compositor/overlap.hpp"
#include "core/state/item_tables.hpp"

namespace pixmura::compositor {

// Numbers 0 up to end - 1, the top-most first.
template <class Slot, std::size_t N, class Remove>
void liftOverlapping(const ItemTables<Slot, N>& tables, std::int32_t end, const Place& place,
                     Remove&& remove) {
  forEachNearby(tables, place, end, WalkOrder::LowestFirst, [&](std::int32_t i) {
    if (!tables.isShown(i) || !overlaps(tables.slot(i), place)) return;
    remove(static_cast<std::int16_t>(i));
    tables.setShown(i, true);
  });
}

}  // namespace pixmura::compositor
