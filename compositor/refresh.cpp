// Drawing every shown item again in stacking order. Nothing is put back or saved.
// Items unloaded while shown are skipped: their surfaces are gone.
#include "compositor/compositor.hpp"
#include "compositor/item_drawing.hpp"
#include "control/shared/drawing_target.hpp"
#include "control/shared/item_tables.hpp"
#include "control/shared/time_list.hpp"

#include <cstddef>

namespace pixmura::compositor {
namespace {

template <class Slot, std::size_t N>
void drawItem(const ItemTables<Slot, N>& tables, std::int32_t number, platform::Hdc target) {
  if (const Slot* slot = tables.loadedSlot(number)) drawItemPicture(target, *slot, slot->X, slot->Y);
}

// Highest number first, so the lowest ends on top.
template <class Slot, std::size_t N>
void drawShownByNumber(const ItemTables<Slot, N>& tables, platform::Hdc target) {
  for (std::int32_t i = tables.last(); i >= 0; --i)
    if (tables.isShown(i)) drawItem(tables, i, target);
}

}  // namespace

void Refresh(ControlState& state) {
  const platform::Hdc target = fetchDeviceContext(state);
  const auto bitmaps = bitmapTables(state);
  const auto sprites = spriteTables(state);
  if (state.SpriteOrder == ocOrderByNumber) {
    drawShownByNumber(bitmaps, target);
    drawShownByNumber(sprites, target);
    return;
  }
  // Oldest first, so the newest ends on top; the list alone says what is shown.
  // Reverse iterators rather than views::reverse, which clang 14 cannot build
  // with this standard library.
  const auto entries = entriesInUse(state);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->Kind == ikBitmap) drawItem(bitmaps, entry->Number, target);
    if (entry->Kind == ikSprite) drawItem(sprites, entry->Number, target);
  }
}

}  // namespace pixmura::compositor
