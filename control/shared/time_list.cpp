/*
 * Keeps the shown items in state.DisplayList, newest first, with state.DisplayCount telling how
 * many leading positions are in use. Showing an item moves or adds its entry at position 0, and
 * deleting one closes the gap, both only under time order. Every access goes through a count
 * clamped to the list's size, since a resize leaves DisplayCount as it was.
 */
#include "control/shared/time_list.hpp"

#include <algorithm>
#include <cstddef>

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura {
namespace {

// Unloading under number order can shrink the list below the count in use; the
// positions that are gone are not read.
std::int32_t inUse(const ControlState& state) {
  const auto capacity = static_cast<std::int32_t>(state.DisplayList.size());
  return std::clamp(state.DisplayCount, std::int32_t{0}, capacity);
}

// Number and kind must both match, since a bitmap and a sprite can share a number.
std::int32_t find(const ControlState& state, std::int32_t count, std::int16_t number, ItemKind kind) {
  for (std::int32_t p = 0; p < count; ++p) {
    const DisplayEntry& entry = state.DisplayList[static_cast<std::size_t>(p)];
    if (entry.Number == number && entry.Kind == kind) return p;
  }
  return -1;
}

bool inTimeOrder(const ControlState& state) { return state.SpriteOrder == ocOrderByTime; }

}  // namespace

void resizeTimeList(ControlState& state) {
  // With maxima of 10 and 20, last is 31 and the list holds 32 entries, positions 0 to 31.
  const std::int16_t last =
      platform::checkedAdd16(platform::checkedAdd16(state.BitmapMax, state.SpriteMax), 1);
  state.DisplayList.resize(static_cast<std::size_t>(last + 1));
}

void bringToFront(ControlState& state, std::int16_t number, ItemKind kind) noexcept {
  auto& list = state.DisplayList;
  if (!inTimeOrder(state) || list.empty()) return;
  const std::int32_t count = inUse(state);
  std::int32_t p = find(state, count, number, kind);
  // With 4 places and 2 in use, a new item takes p = 2 and the count becomes 3; with all 4 in use,
  // p = 3 and the last entry is overwritten.
  if (p < 0) {
    // A full list drops its oldest entry rather than write past its end.
    p = std::min(count, static_cast<std::int32_t>(list.size()) - 1);
    state.DisplayCount = p + 1;
  }
  std::move_backward(list.begin(), list.begin() + p, list.begin() + p + 1);
  list.front() = DisplayEntry{number, kind};
}

void deleteEntry(ControlState& state, std::int16_t number, ItemKind kind) noexcept {
  if (!inTimeOrder(state)) return;
  const std::int32_t count = inUse(state);
  const std::int32_t p = find(state, count, number, kind);
  if (p < 0) return;
  auto& list = state.DisplayList;
  // The old last position keeps its value but falls outside the lowered count.
  std::move(list.begin() + p + 1, list.begin() + count, list.begin() + p);
  state.DisplayCount = count - 1;
}

std::span<const DisplayEntry> entriesInUse(const ControlState& state) noexcept {
  return {state.DisplayList.data(), static_cast<std::size_t>(inUse(state))};
}

}  // namespace pixmura
