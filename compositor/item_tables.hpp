#pragma once
// The tables of one kind of item (bitmaps or sprites) seen together, so that the
// logic the two kinds share is written once.
#include <cstdint>
#include <string>
#include <vector>

#include "control/shared/control_state.hpp"
#include "control/shared/error_convention.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::compositor {

template <class Slot>
struct ItemTables {
  NumberFlags& loaded;
  std::vector<Flag>& shown;
  std::vector<Slot>& slots;
  ItemKind kind;
  const char* name;  // "Bitmap", "Sprite": as the messages name the kind

  bool isShown(std::int32_t number) const { return shown[static_cast<std::size_t>(number)] != kFlagFalse; }
  void setShown(std::int32_t number, bool value) const {
    shown[static_cast<std::size_t>(number)] = value ? kFlagTrue : kFlagFalse;
  }
  Slot& slot(std::int32_t number) const { return slots[static_cast<std::size_t>(number)]; }
  // The highest number the shown table covers (its maximum), -1 when empty.
  std::int32_t last() const { return static_cast<std::int32_t>(shown.size()) - 1; }

  // The slot of a loaded item, or null: items unloaded while shown keep their
  // flag but have nothing left to draw.
  Slot* loadedSlot(std::int32_t number) const {
    if (number < 0 || number >= static_cast<std::int32_t>(slots.size())) return nullptr;
    if (loaded[static_cast<std::int16_t>(number)] == kFlagFalse) return nullptr;
    return &slot(number);
  }

  // The slot of a loaded item; 1001 "<Kind> Nr. n doesn't exist!" otherwise.
  Slot& existing(std::int16_t number) const {
    Slot* found = loadedSlot(number);
    if (!found)
      raiseControlError(ControlError::NoSuchItem,
                        std::string(name) + " Nr." + itemNumberText(number) + " doesn't exist!");
    return *found;
  }
};

inline ItemTables<BitmapSlot> bitmapTables(ControlState& state) {
  return {state.BitmapLoaded, state.BitmapShown, state.BitmapSlots, ikBitmap, "Bitmap"};
}

inline ItemTables<SpriteSlot> spriteTables(ControlState& state) {
  return {state.SpriteLoaded, state.SpriteShown, state.SpriteSlots, ikSprite, "Sprite"};
}

template <class Slot>
bool hasRecordedPosition(const Slot& slot) {
  return slot.X != NotShown || slot.Y != NotShown;
}

// The device context of a slot's surface. A surface that is gone is never drawn
// with: its absence raises the platform's missing-surface error instead.
inline platform::Hdc deviceContextOf(const SurfaceRef& ref) {
  if (const platform::Surface* surface = ref.get()) return surface->hDC();
  if (ref.set) return ref.set->at(ref.number).hDC();  // raises
  platform::raiseRuntimeError(platform::RuntimeError::ControlArrayElementMissing);
}

}  // namespace pixmura::compositor
