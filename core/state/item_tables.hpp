#pragma once
// What tells bitmaps from sprites: their tables and surface sets in the control's
// state, the texts that name them and their kind in the time list. The logic the
// two kinds share, in the store and the compositor, is written once against this.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/control_state.hpp"
#include "core/state/error_convention.hpp"

namespace pixmura {

// The texts of the control's errors about an item of the kind.
struct ItemTexts {
  const char* name;  // "Bitmap", "Sprite": as "<name> Nr. 5 doesn't exist!" names the kind
  const char* negativeNumber;
  const char* alreadyUnloaded;
  const char* missingPrefix;  // followed by the number text and " doesn't exist"
  const char* notShown;
};

// One surface set of the kind and the field of the record that refers into it.
template <class Slot>
struct SlotSurface {
  platform::SurfaceSet& set;
  SurfaceRef Slot::*field;
};

template <class Slot, std::size_t SurfaceCount>
struct ItemTables {
  ItemKind kind;
  ItemTexts texts;
  std::int16_t& max;
  NumberFlags& loaded;
  std::vector<Slot>& slots;
  std::vector<Flag>& shown;
  ShownPlaces& places;
  // In the order the surfaces are created and destroyed.
  std::array<SlotSurface<Slot>, SurfaceCount> surfaces;

  bool isLoaded(std::int16_t number) const { return loaded[number] != kFlagFalse; }
  bool isShown(std::int32_t number) const {
    return shown[static_cast<std::size_t>(number)] != kFlagFalse;
  }
  void setShown(std::int32_t number, bool value) const {
    shown[static_cast<std::size_t>(number)] = value ? kFlagTrue : kFlagFalse;
    placed(number);
  }
  // To be called whenever an item's position or size has changed, so that the
  // search by place sees where it is.
  void placed(std::int32_t number) const {
    const auto index = static_cast<std::size_t>(number);
    if (index >= slots.size() || index >= shown.size()) return places.update(number, false, 0, 0, 0, 0);
    const Slot& s = slots[index];
    places.update(number, isShown(number), s.X, s.Y, s.Width, s.Height);
  }
  Slot& slot(std::int32_t number) const { return slots[static_cast<std::size_t>(number)]; }
  // The highest number the shown table covers (its maximum), -1 when empty.
  std::int32_t last() const { return static_cast<std::int32_t>(shown.size()) - 1; }

  // 1001 with the kind's text for a number below 0.
  void refuseNegative(std::int16_t number) const {
    if (number < 0) raiseControlError(ControlError::NoSuchItem, texts.negativeNumber);
  }

  // The slot of a loaded item, or null.
  Slot* loadedSlot(std::int32_t number) const {
    if (number < 0 || number >= static_cast<std::int32_t>(slots.size())) return nullptr;
    if (!isLoaded(static_cast<std::int16_t>(number))) return nullptr;
    return &slot(number);
  }

  // The slot while all its surfaces exist, or null. An item unloaded while shown
  // keeps its flag: above 0 its surfaces are gone and nothing may draw from them,
  // while slot 0 keeps its surfaces and is drawn from them as before.
  Slot* slotWithSurfaces(std::int32_t number) const {
    if (number < 0 || number >= static_cast<std::int32_t>(slots.size())) return nullptr;
    Slot& found = slot(number);
    for (const SlotSurface<Slot>& surface : surfaces)
      if (!(found.*surface.field).get()) return nullptr;
    return &found;
  }

  // The slot of a loaded item; 1001 "<Kind> Nr. n doesn't exist!" otherwise.
  Slot& existing(std::int16_t number) const {
    Slot* found = loadedSlot(number);
    if (!found)
      raiseControlError(ControlError::NoSuchItem, std::string(texts.name) + " Nr." +
                                                      itemNumberText(number) + " doesn't exist!");
    return *found;
  }
};

using BitmapTables = ItemTables<BitmapSlot, 2>;
using SpriteTables = ItemTables<SpriteSlot, 3>;

inline BitmapTables bitmapTables(ControlState& state) {
  return {.kind = ikBitmap,
          .texts = {.name = "Bitmap",
                    .negativeNumber = "The BitmapNumber can't be negative",
                    .alreadyUnloaded = "The bitmap is already unloaded",
                    .missingPrefix = "The Bitmap with the number",
                    .notShown = "The bitmap is not shown and can not be removed"},
          .max = state.BitmapMax,
          .loaded = state.BitmapLoaded,
          .slots = state.BitmapSlots,
          .shown = state.BitmapShown,
          .places = state.BitmapPlaces,
          .surfaces = {{{state.BmpPics, &BitmapSlot::Picture},
                        {state.BmpBuff, &BitmapSlot::Background}}}};
}

inline SpriteTables spriteTables(ControlState& state) {
  return {.kind = ikSprite,
          .texts = {.name = "Sprite",
                    .negativeNumber = "The SpriteNumber can't be negative",
                    .alreadyUnloaded = "The sprite is already unloaded",
                    .missingPrefix = "The sprite with the number",
                    .notShown = "The sprite is not shown and can not be removed"},
          .max = state.SpriteMax,
          .loaded = state.SpriteLoaded,
          .slots = state.SpriteSlots,
          .shown = state.SpriteShown,
          .places = state.SpritePlaces,
          .surfaces = {{{state.Pics, &SpriteSlot::Picture},
                        {state.Masks, &SpriteSlot::Mask},
                        {state.Buff, &SpriteSlot::Background}}}};
}

}  // namespace pixmura
