/*
 * Sizes the display list from both slot limits and drops unloaded items from it.
 */
#include "store/time_list.hpp"

#include <cstddef>

#include "control/shared/time_list.hpp"
#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::store {

void resizeTimeList(ControlState& state) {
  // With BitmapMax 10 and SpriteMax 20, last is 31 and the list gets 32 positions.
  const std::int16_t last =
      platform::checkedAdd16(platform::checkedAdd16(state.BitmapMax, state.SpriteMax), 1);
  state.DisplayList.resize(static_cast<std::size_t>(last + 1));
}

void removeTimeListEntry(ControlState& state, std::int16_t number, ItemKind kind) {
  if (state.SpriteOrder == ocOrderByTime) deleteEntry(state, number, kind);
}

}  // namespace pixmura::store
