// Showing a sprite: in number order the shown lower-numbered sprites over its new
// place are lifted and drawn again over it; in time order its entry moves to the
// front of the time list.
#include "core/compositor/compositor.hpp"
#include "core/compositor/lifting.hpp"
#include "core/compositor/nearby_items.hpp"
#include "core/compositor/overlap.hpp"
#include "core/compositor/placement.hpp"
#include "core/state/drawing_target.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/time_list.hpp"

namespace pixmura::compositor {
namespace {

bool redrawing(const ControlState& state) { return state.RedrawingSprites != kFlagFalse; }

// Highest number first, so the lowest ends on top. Each is drawn where it was
// without putting anything back, its saved background now holding sprite n.
// A sprite whose surfaces are gone (unloaded while shown, above slot 0) is skipped.
void redrawLifted(ControlState& state, std::int16_t number, const Place& place,
                  platform::Hdc target) {
  const auto sprites = spriteTables(state);
  forEachNearby(sprites, place, number, WalkOrder::HighestFirst, [&](std::int32_t i) {
    if (!sprites.isShown(i) || !overlaps(sprites.slot(i), place)) return;
    SpriteSlot* lifted = sprites.slotWithSurfaces(i);
    if (!lifted) return;
    std::int16_t noX = NotShown;
    std::int16_t noY = NotShown;
    placeItem(*lifted, lifted->X, lifted->Y, noX, noY, target);
    if (redrawing(state)) state.SpriteRedrawn[static_cast<std::size_t>(i)] = kFlagTrue;
  });
}

}  // namespace

void ShowSprite(ControlState& state, PixmuraInterface& self, std::int16_t number, std::int32_t x,
                std::int32_t y) {
  const platform::Hdc target = fetchDeviceContext(state);
  const auto sprites = spriteTables(state);
  const Place place = placeOf(sprites.existing(number), x, y);
  const bool byNumber = state.SpriteOrder == ocOrderByNumber;
  if (byNumber)
    liftOverlapping(sprites, number, place, [&](std::int16_t i) {
      if (!redrawing(state)) self.RemoveSprite(i);
    });
  placeAtNewPosition(sprites, number, x, y, target);
  if (byNumber) redrawLifted(state, number, place, target);
  bringToFront(state, number, ikSprite);
  sprites.setShown(number, true);
}

}  // namespace pixmura::compositor
