#pragma once
// The time list of shown items: the newest entry at position 0. Only the entries
// in use are searched and moved, and never more than the list holds.
#include <cstdint>
#include <span>

#include "control/shared/control_state.hpp"

namespace pixmura {

// The item's entry moves (or is added) to the front.
void bringToFront(ControlState& state, std::int16_t number, ItemKind kind) noexcept;
// The item's entry, if any, is deleted and the gap closed.
void deleteEntry(ControlState& state, std::int16_t number, ItemKind kind) noexcept;
// The entries in use, newest first.
std::span<const DisplayEntry> entriesInUse(const ControlState& state) noexcept;

}  // namespace pixmura
