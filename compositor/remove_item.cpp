// Taking a shown item off the target: the saved background goes back over its
// whole rectangle. Bitmaps and sprites differ only in their tables and texts.
#include <string>

#include "compositor/compositor.hpp"
#include "compositor/item_tables.hpp"
#include "control/shared/time_list.hpp"
#include "control/shared/drawing_target.hpp"
#include "control/shared/error_convention.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"

namespace pixmura::compositor {
namespace {

// The wording that differs between the two kinds; removeItem picks a member by the check that
// failed, so the checks and their order stay common.
struct RemoveTexts {
  const char* negativeNumber;
  const char* missingPrefix;  // followed by the number text and " doesn't exist"
  const char* notShown;
};

constexpr RemoveTexts kBitmapTexts{"The BitmapNumber can't be negative", "The Bitmap with the number",
                                   "The bitmap is not shown and can not be removed"};
constexpr RemoveTexts kSpriteTexts{"The SpriteNumber can't be negative", "The sprite with the number",
                                   "The sprite is not shown and can not be removed"};

// All three checks come before the first change, and the target is fetched ahead of them, so a
// missing target is reported before a bad number.
template <class Slot>
void removeItem(ControlState& state, ItemTables<Slot> tables, const RemoveTexts& texts,
                std::int16_t number) {
  const platform::Hdc target = fetchDeviceContext(state);
  // loadedSlot would give null for a negative number as well; testing it first gives it a text of
  // its own.
  if (number < 0) raiseControlError(ControlError::NoSuchItem, texts.negativeNumber);
  const Slot* slot = tables.loadedSlot(number);
  if (!slot)
    raiseControlError(ControlError::NoSuchItem,
                      texts.missingPrefix + itemNumberText(number) + " doesn't exist");
  if (!tables.isShown(number))
    raiseControlError(ControlError::NotShown, texts.notShown);
  // An item with both coordinates at NotShown has nothing put back but still loses its entry and
  // its flag.
  if (hasRecordedPosition(*slot))
    platform::bitBlt(target, slot->X, slot->Y, slot->Width, slot->Height,
                     deviceContextOf(slot->Background), 0, 0, platform::SRCCOPY);
  // This follows the copy because deviceContextOf raises when the background surface is gone, and
  // the item then stays listed and flagged as shown.
  deleteEntry(state, number, tables.kind);
  tables.setShown(number, false);
}

}  // namespace

void RemoveBitmap(ControlState& state, std::int16_t number) {
  removeItem(state, bitmapTables(state), kBitmapTexts, number);
}

void RemoveSprite(ControlState& state, std::int16_t number) {
  removeItem(state, spriteTables(state), kSpriteTexts, number);
}

}  // namespace pixmura::compositor
