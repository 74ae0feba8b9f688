// Drawing a slot's picture once, untracked: nothing about the drawing is recorded.
#include "core/compositor/compositor.hpp"

#include "core/compositor/item_drawing.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/drawing_target.hpp"

namespace pixmura::compositor {

// The device context is fetched before the check here and after it in DrawSprite,
// so a target without one is reported first for bitmaps only.
void DrawBitmap(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y) {
  const platform::Hdc target = fetchDeviceContext(state);
  drawBitmapPicture(target, bitmapTables(state).existing(number), x, y);
}

void DrawSprite(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y) {
  const SpriteSlot& slot = spriteTables(state).existing(number);
  const platform::Hdc target = fetchDeviceContext(state);
  drawSpritePicture(target, slot, x, y);
}

}  // namespace pixmura::compositor
