// Drawing every shown item again in stacking order. Nothing is put back or saved.
// Items whose surfaces are gone (unloaded while shown, above slot 0) are skipped.
#include "core/compositor/compositor.hpp"
#include "core/compositor/item_drawing.hpp"
#include "core/state/drawing_target.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/time_list.hpp"

#include <cstddef>

namespace pixmura::compositor {
namespace {

template <class Slot, std::size_t N>
void drawItem(const ItemTables<Slot, N>& tables, std::int32_t number, platform::Hdc target) {
  if (const Slot* slot = tables.slotWithSurfaces(number)) drawItemPicture(target, *slot, slot->X, slot->Y);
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
  visitOldestFirst(state, [&](const DisplayEntry& entry) {
    if (entry.Kind == ikBitmap) drawItem(bitmaps, entry.Number, target);
    if (entry.Kind == ikSprite) drawItem(sprites, entry.Number, target);
  });
}

}  // namespace pixmura::compositor
