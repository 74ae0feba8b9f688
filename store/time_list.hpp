#pragma once
// The store's part in the time list: its capacity follows both slot tables, and an
// unloaded item leaves it.
#include <cstdint>

#include "control/shared/control_state.hpp"

namespace pixmura::store {

// Positions 0 to BitmapMax + SpriteMax + 1, keeping both rows; the sum is 16-bit
// and raises 6 "Overflow" before the list is resized.
void resizeTimeList(ControlState& state);

// In time order only: deletes the item's entry among those in use and closes the gap.
void removeTimeListEntry(ControlState& state, std::int16_t number, ItemKind kind);

}  // namespace pixmura::store
