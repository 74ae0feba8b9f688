#pragma once
// The time list of shown items: the newest entry at position 0. Only the entries
// in use are searched and moved, and never more than the list holds. Items enter
// and leave it in time order only; under any other order it is left as it is.
#include <cstdint>

#include "core/state/control_state.hpp"

namespace pixmura {

// Positions 0 to BitmapMax + SpriteMax + 1, keeping both rows; the sum is 16-bit
// and raises 6 "Overflow" before the list is resized.
void resizeTimeList(ControlState& state);
// The item's entry moves (or is added) to the front.
void bringToFront(ControlState& state, std::int16_t number, ItemKind kind);
// The item's entry, if any, is deleted and the gap closed.
void deleteEntry(ControlState& state, std::int16_t number, ItemKind kind);
// The entries in use, oldest first.
template <class Visit>
void visitOldestFirst(ControlState& state, Visit&& visit) {
  state.DisplayList.visitOldestFirst(state.DisplayCount, visit);
}

}  // namespace pixmura
