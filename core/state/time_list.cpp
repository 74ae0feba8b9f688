/*
 * Applies changes to the display list and stores the count in use that it returns, since
 * ControlState keeps that count outside the list.
 */
#include "core/state/time_list.hpp"

#include <cstddef>

#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_rounding.hpp"

namespace pixmura {
namespace {

bool inTimeOrder(const ControlState& state) { return state.SpriteOrder == ocOrderByTime; }

}  // namespace

void resizeTimeList(ControlState& state) {
  // A last position, not a length: maxima of 2 and 0 give 3, so four entries; -1 and -1 give -1,
  // an empty list.
  const std::int16_t last =
      platform::checkedAdd16(platform::checkedAdd16(state.BitmapMax, state.SpriteMax), 1);
  state.DisplayList.resize(static_cast<std::size_t>(last + 1), state.DisplayCount);
}

void bringToFront(ControlState& state, std::int16_t number, ItemKind kind) {
  if (!inTimeOrder(state)) return;
  state.DisplayCount = state.DisplayList.bringToFront({number, kind}, state.DisplayCount);
}

void deleteEntry(ControlState& state, std::int16_t number, ItemKind kind) {
  if (!inTimeOrder(state)) return;
  state.DisplayCount = state.DisplayList.erase({number, kind}, state.DisplayCount);
}

}  // namespace pixmura
