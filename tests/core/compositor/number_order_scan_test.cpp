// Number order on crowded random scenes: the items lifted, shown again and the
// order of those calls are what a plain scan over every number gives, worked
// out here from the state before each call. Items reaching past 32767 make the
// scan fail where it meets them.
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

struct Rect {
  std::int64_t x, y, w, h;
};

// The overlap test as the scan makes it: nullopt where a sum leaves its range.
std::optional<bool> overlapsPlainly(const Rect& item, const Rect& place) {
  const std::int64_t right = item.x + item.w;
  const std::int64_t bottom = item.y + item.h;
  if (right > std::numeric_limits<std::int16_t>::max() || bottom > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return !(item.x >= place.x + place.w || right <= place.x || item.y >= place.y + place.h ||
           bottom <= place.y);
}

class NumberOrderScan : public CompositorTest, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  static constexpr int kBitmaps = 24;
  static constexpr int kSprites = 40;

  NumberOrderScan() : CompositorTest(160, 140) {}

  template <class Slot>
  static Rect rectOf(const Slot& s) {
    return {s.X, s.Y, s.Width, s.Height};
  }

  // The nested calls a plain scan makes, and whether it ends in an overflow.
  struct Expected {
    std::vector<std::string> calls;
    bool overflows = false;
  };

  // Adds "<remove> i" for every shown item below `end` over `place`, lowest first.
  template <class Slot>
  static bool liftPlainly(const std::vector<Slot>& slots, const std::vector<Flag>& shown, int end,
                          const Rect& place, const char* remove, Expected& expected) {
    for (int i = 0; i < end; ++i) {
      if (!shown[static_cast<std::size_t>(i)]) continue;
      const std::optional<bool> over = overlapsPlainly(rectOf(slots[static_cast<std::size_t>(i)]), place);
      if (!over) return expected.overflows = true, false;
      if (*over) expected.calls.push_back(std::string(remove) + " " + std::to_string(i));
    }
    return true;
  }

  Expected plainShowSprite(std::int16_t n, std::int32_t x, std::int32_t y) {
    const ControlState& s = state();
    const SpriteSlot& slot = s.SpriteSlots[static_cast<std::size_t>(n)];
    Expected expected;
    liftPlainly(s.SpriteSlots, s.SpriteShown, n, {x, y, slot.Width, slot.Height}, "RemoveSprite", expected);
    return expected;
  }

  Expected plainShowBitmap(std::int16_t n, std::int32_t x, std::int32_t y) {
    const ControlState& s = state();
    const BitmapSlot& slot = s.BitmapSlots[static_cast<std::size_t>(n)];
    const Rect place{x, y, slot.Width, slot.Height};
    Expected expected;
    if (!liftPlainly(s.BitmapSlots, s.BitmapShown, n, place, "RemoveBitmap", expected) ||
        !liftPlainly(s.SpriteSlots, s.SpriteShown, static_cast<int>(s.SpriteSlots.size()), place,
                     "RemoveSprite", expected))
      return expected;
    // Each sprite shown again draws the lower ones over it again itself.
    std::vector<bool> redrawn(s.SpriteSlots.size());
    for (int i = static_cast<int>(s.SpriteSlots.size()) - 1; i >= 0; --i) {
      const SpriteSlot& sprite = s.SpriteSlots[static_cast<std::size_t>(i)];
      if (redrawn[static_cast<std::size_t>(i)] || !s.SpriteShown[static_cast<std::size_t>(i)] ||
          !*overlapsPlainly(rectOf(sprite), place))
        continue;
      expected.calls.push_back("ShowSprite " + std::to_string(i) + " " + std::to_string(sprite.X) + "," +
                               std::to_string(sprite.Y));
      for (int k = 0; k < i; ++k)
        if (s.SpriteShown[static_cast<std::size_t>(k)] &&
            *overlapsPlainly(rectOf(s.SpriteSlots[static_cast<std::size_t>(k)]), rectOf(sprite)))
          redrawn[static_cast<std::size_t>(k)] = true;
    }
    return expected;
  }

  // Runs one call through the spy and compares its nested calls with `expected`.
  template <class Call>
  void check(const Expected& expected, const std::string& what, Call&& call) {
    spy.calls.clear();
    bool overflowed = false;
    try {
      call();
    } catch (const platform::AutomationError& e) {
      ASSERT_EQ(e.Number(), 6) << what;
      overflowed = true;
    }
    ASSERT_EQ(overflowed, expected.overflows) << what;
    ASSERT_FALSE(spy.calls.empty());
    ASSERT_EQ(std::vector<std::string>(spy.calls.begin() + 1, spy.calls.end()), expected.calls) << what;
  }
};

TEST_P(NumberOrderScan, LiftsWhatAPlainScanLifts) {
  std::mt19937 random(GetParam());
  auto pick = [&](int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)); };
  order(ocOrderByNumber);
  for (int i = 0; i < kBitmaps; ++i) bitmap(static_cast<std::int16_t>(i), pick(1, 30), pick(1, 30), R);
  for (int i = 0; i < kSprites; ++i) sprite(static_cast<std::int16_t>(i), pick(1, 30), pick(1, 30), G);

  for (int step = 0; step < 600; ++step) {
    // Mostly over the form, some across the grid's cells far off, a few where
    // the item's far edge leaves 16 bits.
    const int where = pick(0, 99);
    const std::int32_t x = where < 85 ? pick(-20, 150) : where < 97 ? pick(-400, 400) : pick(32740, 32767);
    const std::int32_t y = where < 85 ? pick(-20, 130) : pick(-400, 400);
    const std::string what = "step " + std::to_string(step);
    const int action = pick(0, 99);
    if (action < 55) {
      const auto n = static_cast<std::int16_t>(pick(0, kSprites - 1));
      const Expected expected = plainShowSprite(n, x, y);
      check(expected, what, [&] { spy.ShowSprite(n, x, y); });
    } else if (action < 85) {
      const auto n = static_cast<std::int16_t>(pick(0, kBitmaps - 1));
      const Expected expected = plainShowBitmap(n, x, y);
      check(expected, what, [&] { spy.ShowBitmap(n, x, y); });
    } else if (action < 93) {
      const auto n = static_cast<std::int16_t>(pick(0, kSprites - 1));
      if (spriteShown(n)) control->RemoveSprite(n);
    } else {
      const auto n = static_cast<std::int16_t>(pick(0, kBitmaps - 1));
      if (bitmapShown(n)) control->RemoveBitmap(n);
    }
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NumberOrderScan, ::testing::Values(11u, 12u, 13u, 14u));

}  // namespace
}  // namespace pixmura::testing
