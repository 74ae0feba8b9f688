#include "store/time_list.hpp"

#include <algorithm>
#include <cstddef>

#include "platform/automation/variant.hpp"

namespace pixmura::store {

void resizeTimeList(ControlState& state) {
  const std::int16_t last =
      platform::checkedAdd16(platform::checkedAdd16(state.BitmapMax, state.SpriteMax), 1);
  state.DisplayList.resize(static_cast<std::size_t>(last + 1));
}

void removeTimeListEntry(ControlState& state, std::int16_t number, ItemKind kind) {
  if (state.SpriteOrder != ocOrderByTime) return;
  auto& list = state.DisplayList;
  const auto inUse = list.begin() + std::clamp<std::ptrdiff_t>(state.DisplayCount, 0,
                                                                std::ssize(list));
  const auto entry = std::find_if(list.begin(), inUse, [&](const DisplayEntry& e) {
    return e.Number == number && e.Kind == kind;
  });
  if (entry == inUse) return;
  std::copy(entry + 1, inUse, entry);
  --state.DisplayCount;
}

}  // namespace pixmura::store
