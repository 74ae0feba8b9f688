// Drawing a slot's picture once, untracked: nothing about the drawing is recorded.
#include "compositor/compositor.hpp"

#include <cstddef>
#include <string>

#include "compositor/item_drawing.hpp"
#include "control/drawing_target.hpp"
#include "control/error_convention.hpp"

namespace pixmura::compositor {
namespace {

void refuseUnloaded(const NumberFlags& loaded, std::int16_t number, const char* what) {
  if (loaded[number] == kFlagFalse)
    raiseControlError(ControlError::NoSuchItem,
                      std::string(what) + " Nr." + numberText(number) + " doesn't exist!");
}

// A loaded number always lies within its table.
std::size_t entryOf(std::int16_t number) { return static_cast<std::size_t>(number); }

}  // namespace

// The device context is fetched before the check here and after it in DrawSprite,
// so a target without one is reported first for bitmaps only.
void DrawBitmap(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y) {
  const platform::Hdc target = fetchDeviceContext(state);
  refuseUnloaded(state.BitmapLoaded, number, "Bitmap");
  drawBitmapPicture(target, state.BitmapSlots[entryOf(number)], x, y);
}

void DrawSprite(ControlState& state, std::int16_t number, std::int32_t x, std::int32_t y) {
  refuseUnloaded(state.SpriteLoaded, number, "Sprite");
  const platform::Hdc target = fetchDeviceContext(state);
  drawSpritePicture(target, state.SpriteSlots[entryOf(number)], x, y);
}

}  // namespace pixmura::compositor
