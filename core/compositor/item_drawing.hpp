#pragma once
// Drawing one item's picture on a device context: the one place that knows how a
// bitmap (a copy) and a sprite (AND with the mask, then XOR with the picture) are
// drawn. A slot whose surfaces are gone draws nothing and reports false. The
// handles come from the surface sets, so no surface is visited on the way.
#include <cstdint>

#include "core/state/control_state.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "platform/raster/saved_block_drawing.hpp"

namespace pixmura::compositor {

inline bool drawBitmapPicture(platform::Hdc target, const BitmapSlot& slot, std::int32_t x,
                              std::int32_t y) {
  if (!slot.Picture.get()) return false;
  platform::bitBlt(target, x, y, slot.Width, slot.Height, slot.Picture.hdc(), 0, 0, platform::RasterOp::SrcCopy);
  return true;
}

inline bool drawSpritePicture(platform::Hdc target, const SpriteSlot& slot, std::int32_t x,
                              std::int32_t y) {
  if (!slot.Mask.get() || !slot.Picture.get()) return false;
  platform::maskedBlt(target, x, y, slot.Width, slot.Height, slot.Mask.hdc(), slot.Picture.hdc());
  return true;
}

// The same right after the block under the item was saved into its background,
// the placement's order.
inline bool drawSpriteOverSaved(platform::Hdc target, const SpriteSlot& slot, std::int32_t x, std::int32_t y,
                                platform::Hdc saved) {
  const platform::Surface* mask = slot.Mask.get();
  const platform::Surface* picture = slot.Picture.get();
  if (!mask || !picture) return false;
  platform::maskedBltOverSaved(target, x, y, slot.Width, slot.Height, mask->hDC(), picture->hDC(), saved);
  return true;
}

// For logic that both kinds share.
inline bool drawItemPicture(platform::Hdc target, const BitmapSlot& slot, std::int32_t x,
                            std::int32_t y) {
  return drawBitmapPicture(target, slot, x, y);
}

inline bool drawItemPicture(platform::Hdc target, const SpriteSlot& slot, std::int32_t x,
                            std::int32_t y) {
  return drawSpritePicture(target, slot, x, y);
}

inline bool drawItemOverSaved(platform::Hdc target, const BitmapSlot& slot, std::int32_t x, std::int32_t y,
                              platform::Hdc) {
  return drawBitmapPicture(target, slot, x, y);
}

inline bool drawItemOverSaved(platform::Hdc target, const SpriteSlot& slot, std::int32_t x, std::int32_t y,
                              platform::Hdc saved) {
  return drawSpriteOverSaved(target, slot, x, y, saved);
}

}  // namespace pixmura::compositor
