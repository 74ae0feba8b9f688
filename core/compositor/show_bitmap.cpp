// Showing a bitmap: in number order the overlapping lower-numbered bitmaps and all
// overlapping sprites are lifted, the bitmap is placed, and they are put back
// over it; in time order its entry moves to the front of the time list.
#include <algorithm>

#include "core/compositor/compositor.hpp"
#include "core/compositor/item_drawing.hpp"
#include "core/compositor/lifting.hpp"
#include "core/compositor/nearby_items.hpp"
#include "core/compositor/overlap.hpp"
#include "core/compositor/placement.hpp"
#include "core/state/drawing_target.hpp"
#include "core/state/item_tables.hpp"
#include "core/state/time_list.hpp"

namespace pixmura::compositor {
namespace {

// Ends the restacking pass over the sprites.
void endRestacking(ControlState& state) noexcept {
  state.RedrawingSprites = kFlagFalse;
  const auto count = static_cast<std::size_t>(spriteTables(state).last() + 1);
  std::fill_n(state.SpriteRedrawn.begin(), std::min(count, state.SpriteRedrawn.size()), kFlagFalse);
}

// Bitmaps by direct copy, highest number first; their saved backgrounds are kept.
void drawLiftedBitmaps(ControlState& state, std::int16_t number, const Place& place,
                       platform::Hdc target) {
  const auto bitmaps = bitmapTables(state);
  forEachNearby(bitmaps, place, number, WalkOrder::HighestFirst, [&](std::int32_t i) {
    const BitmapSlot& lifted = bitmaps.slot(i);
    if (bitmaps.isShown(i) && overlaps(lifted, place))
      drawBitmapPicture(target, lifted, lifted.X, lifted.Y);
  });
}

// Sprites shown again where they were, highest number first, each with a fresh
// background; the lower ones that a re-shown sprite draws over itself are marked
// and not shown twice.
void reshowEach(ControlState& state, PixmuraInterface& self, const Place& place) {
  const auto sprites = spriteTables(state);
  forEachNearby(sprites, place, sprites.last() + 1, WalkOrder::HighestFirst, [&](std::int32_t i) {
    if (state.SpriteRedrawn[static_cast<std::size_t>(i)] != kFlagFalse || !sprites.isShown(i))
      return;
    SpriteSlot& lifted = sprites.slot(i);
    if (!overlaps(lifted, place)) return;
    const std::int16_t x = lifted.X;
    const std::int16_t y = lifted.Y;
    lifted.X = NotShown;
    lifted.Y = NotShown;
    // Shown again, the sprite is back where it was; only a failure leaves it
    // without a position, and the search by place must then know.
    try {
      self.ShowSprite(static_cast<std::int16_t>(i), x, y);
    } catch (...) {
      sprites.placed(i);
      throw;
    }
  });
}

// The pass also ends when a nested call fails, so that no later call inherits
// its flags.
void reshowLiftedSprites(ControlState& state, PixmuraInterface& self, const Place& place) {
  state.RedrawingSprites = kFlagTrue;
  try {
    reshowEach(state, self, place);
  } catch (...) {
    endRestacking(state);
    throw;
  }
  endRestacking(state);
}

}  // namespace

void ShowBitmap(ControlState& state, PixmuraInterface& self, std::int16_t number, std::int32_t x,
                std::int32_t y) {
  const platform::Hdc target = fetchDeviceContext(state);
  const auto bitmaps = bitmapTables(state);
  const Place place = placeOf(bitmaps.existing(number), x, y);
  const bool byNumber = state.SpriteOrder == ocOrderByNumber;
  if (byNumber) {
    liftOverlapping(bitmaps, number, place, [&](std::int16_t i) { self.RemoveBitmap(i); });
    const auto sprites = spriteTables(state);
    liftOverlapping(sprites, sprites.last() + 1, place, [&](std::int16_t i) { self.RemoveSprite(i); });
  }
  placeAtNewPosition(bitmaps, number, x, y, target);
  if (byNumber) {
    drawLiftedBitmaps(state, number, place, target);
    reshowLiftedSprites(state, self, place);
  }
  bringToFront(state, number, ikBitmap);
  bitmaps.setShown(number, true);
}

}  // namespace pixmura::compositor
