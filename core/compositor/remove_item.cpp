// Taking a shown item off the target: the saved background goes back over its
// whole rectangle. Bitmaps and sprites differ only in their tables and texts.
#include <cstddef>
#include <string>

#include "core/compositor/compositor.hpp"
#include "core/compositor/saved_background.hpp"
#include "core/state/drawing_target.hpp"
#include "core/state/error_convention.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/time_list.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"

namespace pixmura::compositor {
namespace {

template <class Slot, std::size_t N>
void removeItem(ControlState& state, const ItemTables<Slot, N>& tables, std::int16_t number) {
  const platform::Hdc target = fetchDeviceContext(state);
  tables.refuseNegative(number);
  const Slot* slot = tables.loadedSlot(number);
  if (!slot)
    raiseControlError(ControlError::NoSuchItem,
                      tables.texts.missingPrefix + itemNumberText(number) + " doesn't exist");
  if (!tables.isShown(number))
    raiseControlError(ControlError::NotShown, tables.texts.notShown);
  if (hasRecordedPosition(*slot))
    platform::bitBlt(target, slot->X, slot->Y, slot->Width, slot->Height,
                     deviceContextOf(slot->Background), 0, 0, platform::RasterOp::SrcCopy);
  deleteEntry(state, number, tables.kind);
  tables.setShown(number, false);
}

}  // namespace

void RemoveBitmap(ControlState& state, std::int16_t number) {
  removeItem(state, bitmapTables(state), number);
}

void RemoveSprite(ControlState& state, std::int16_t number) {
  removeItem(state, spriteTables(state), number);
}

}  // namespace pixmura::compositor
