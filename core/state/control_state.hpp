#pragma once
// The fields of one control, shared by the store, the compositor and the shell.
#include <array>
#include <cstdint>
#include <vector>

#include "core/state/shown_places.hpp"
#include "core/state/time_list_entries.hpp"
#include "pixmura/control/order_constants.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/raster/surface_set.hpp"

namespace pixmura {

// Flags are 16-bit: -1 true, 0 false.
using Flag = std::int16_t;
inline constexpr Flag kFlagTrue = -1;
inline constexpr Flag kFlagFalse = 0;

// A recorded position of (NotShown, NotShown) means no background is saved.
inline constexpr std::int16_t NotShown = -32768;

enum ItemKind : std::int16_t {
  ikBitmap = 0,
  ikSprite = 1,
};

// Names surface n of a set. Resolves to null once the surface is destroyed, so a
// record that outlives its surfaces can never reach them.
struct SurfaceRef {
  const platform::SurfaceSet* set = nullptr;
  std::int16_t number = 0;

  platform::Surface* get() const noexcept { return set ? set->find(number) : nullptr; }
  // Its device context while it exists, without a visit to the surface itself.
  platform::Hdc hdc() const noexcept { return set ? set->handleOf(number) : platform::Hdc::None; }
};

struct BitmapSlot {
  SurfaceRef Picture;     // BmpPics n
  SurfaceRef Background;  // BmpBuff n
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

struct SpriteSlot {
  SurfaceRef Picture;     // Pics n
  SurfaceRef Mask;        // Masks n
  SurfaceRef Background;  // Buff n
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

// One flag per number -32768..32767.
class NumberFlags {
 public:
  Flag& operator[](std::int16_t number) { return flags_[index(number)]; }
  Flag operator[](std::int16_t number) const { return flags_[index(number)]; }

 private:
  static std::size_t index(std::int16_t number) {
    return static_cast<std::size_t>(static_cast<std::int32_t>(number) + 32768);
  }
  std::array<Flag, 65536> flags_{};
};

struct ControlState {
  std::int16_t BitmapMax = -1;
  std::int16_t SpriteMax = -1;
  NumberFlags BitmapLoaded;
  NumberFlags SpriteLoaded;
  std::vector<Flag> BitmapShown;
  std::vector<Flag> SpriteShown;
  // Where the shown items lie, kept with the shown flags and positions.
  ShownPlaces BitmapPlaces;
  ShownPlaces SpritePlaces;
  std::vector<SpriteSlot> SpriteSlots;
  std::vector<BitmapSlot> BitmapSlots;
  platform::ObjectRef DrawingTarget;
  std::array<Flag, 32768> SpriteRedrawn{};
  Flag RedrawingSprites = kFlagFalse;
  TimeListEntries DisplayList;
  std::int32_t DisplayCount = 0;
  std::int32_t SpriteOrder = ocOrderByTime;

  platform::SurfaceSet BmpPics{"BmpPics"};
  platform::SurfaceSet BmpBuff{"BmpBuff"};
  platform::SurfaceSet Pics{"Pics"};
  platform::SurfaceSet Masks{"Masks"};
  platform::SurfaceSet Buff{"Buff"};
  platform::Surface Convert;
};

}  // namespace pixmura
