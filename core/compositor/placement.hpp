#pragma once
// Putting an item at a new place: the background saved at its old place goes back,
// the background of the new place is saved, the picture is drawn, and the old
// position receives the new one. Sprites and bitmaps are placed alike.
#include <cstddef>
#include <cstdint>

#include "core/compositor/item_drawing.hpp"
#include "core/compositor/saved_background.hpp"
#include "core/state/control_state.hpp"
#include "core/state/item_tables.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_rounding.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"

namespace pixmura::compositor {

// oldX/oldY may be the slot's own position or stand-ins of (NotShown, NotShown) when
// nothing is to be put back. Positions outside 16 bits raise 6 "Overflow" only
// after the drawing, X first: an out-of-range y leaves X already moved.
template <class Slot>
void placeItem(Slot& slot, std::int32_t newX, std::int32_t newY, std::int16_t& oldX,
               std::int16_t& oldY, platform::Hdc target) {
  const platform::Hdc background = deviceContextOf(slot.Background);
  if (oldX != NotShown || oldY != NotShown)
    platform::bitBlt(target, oldX, oldY, slot.Width, slot.Height, background, 0, 0,
                     platform::RasterOp::SrcCopy);
  platform::bitBlt(background, 0, 0, slot.Width, slot.Height, target, newX, newY,
                   platform::RasterOp::SrcCopy);
  drawItemOverSaved(target, slot, newX, newY, background);
  oldX = platform::checkedNarrow16(newX);
  oldY = platform::checkedNarrow16(newY);
}

// The item moves from its recorded position to (newX, newY). The search by place
// learns where it is now even when recording the position fails half-way.
template <class Slot, std::size_t N>
void placeAtNewPosition(const ItemTables<Slot, N>& tables, std::int16_t number, std::int32_t newX,
                        std::int32_t newY, platform::Hdc target) {
  Slot& slot = tables.slot(number);
  try {
    placeItem(slot, newX, newY, slot.X, slot.Y, target);
  } catch (...) {
    tables.placed(number);
    throw;
  }
  tables.placed(number);
}

}  // namespace pixmura::compositor
