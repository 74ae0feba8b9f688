// Items unloaded while shown keep their shown flag and time-list entry but lose
// their surfaces: nothing draws from them, and their pixels stay on the target.
// Slot 0 keeps its surfaces, so it is still drawn from them.
#include <ostream>
#include <string>

#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

class UnloadedItems : public CompositorTest {};

TEST_F(UnloadedItems, RefreshByNumberSkipsThem) {
  order(ocOrderByNumber);
  bitmap(2, 2, 2, R);
  bitmap(3, 1, 1, B);
  sprite(2, 2, 2, G);
  sprite(3, 1, 1, M);
  control->ShowBitmap(2, 1, 1);
  control->ShowSprite(2, 5, 1);
  control->UnloadBitmap(2);
  control->UnloadSprite(2);
  ASSERT_TRUE(bitmapShown(2));
  ASSERT_TRUE(spriteShown(2));
  form->paint(start());
  control->Refresh();
  EXPECT_EQ(target(), start());
}

TEST_F(UnloadedItems, RefreshByTimeSkipsEntriesLeftBehind) {
  bitmap(2, 2, 2, R);
  bitmap(3, 1, 1, B);
  control->ShowBitmap(2, 1, 1);
  control->ShowBitmap(3, 6, 1);
  order(ocOrderByNumber);
  control->UnloadBitmap(3);  // leaves its entry, and the list shrinks under it
  control->UnloadBitmap(2);
  order(ocOrderByTime);
  form->paint(start());
  control->Refresh();
  EXPECT_EQ(target(), start());
}

struct SlotZeroCase {
  ItemKind kind;
  OrderConstants order;
};

std::string nameOf(const SlotZeroCase& c) {
  return std::string(c.kind == ikBitmap ? "Bitmap" : "Sprite") +
         (c.order == ocOrderByNumber ? "ByNumber" : "ByTime");
}
void PrintTo(const SlotZeroCase& c, std::ostream* os) { *os << nameOf(c); }

class UnloadedSlotZero : public CompositorTest, public ::testing::WithParamInterface<SlotZeroCase> {
 protected:
  void load(std::int16_t n, ColorRef c) {
    if (GetParam().kind == ikBitmap)
      bitmap(n, 3, 2, c);
    else
      sprite(n, 3, 2, c);
  }
  void show(std::int16_t n, std::int32_t x, std::int32_t y) {
    if (GetParam().kind == ikBitmap)
      control->ShowBitmap(n, x, y);
    else
      control->ShowSprite(n, x, y);
  }
  // Under number order, so that a time-order entry stays for the walk.
  void unloadZero() {
    order(ocOrderByNumber);
    if (GetParam().kind == ikBitmap)
      control->UnloadBitmap(0);
    else
      control->UnloadSprite(0);
    order(GetParam().order);
  }
};

// 1 (blue) at (2,2), then 0 (red) at (4,2) over it; unloaded, cleared, refreshed.
TEST_P(UnloadedSlotZero, RefreshDrawsItFromItsKeptSurfaces) {
  order(GetParam().order);
  load(0, R);
  load(1, B);
  show(1, 2, 2);
  show(0, 4, 2);
  unloadZero();
  form->paint(start());
  control->Refresh();
  EXPECT_EQ(target(), start().fill(2, 2, 3, 2, B).fill(4, 2, 3, 2, R));
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndOrders, UnloadedSlotZero,
    ::testing::Values(SlotZeroCase{ikBitmap, ocOrderByNumber}, SlotZeroCase{ikBitmap, ocOrderByTime},
                      SlotZeroCase{ikSprite, ocOrderByNumber}, SlotZeroCase{ikSprite, ocOrderByTime}),
    [](const auto& info) { return nameOf(info.param); });

// Sprite n lies over sprite 5's place but not over bitmap 0's: bitmap 0 lifts
// sprite 5, whose background takes away part of sprite n, and shows it again. The
// redraw that follows must not draw sprite 2 from its destroyed surfaces, and draws
// sprite 0 from the ones it keeps.
class UnloadedRestacking : public CompositorTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(UnloadedRestacking, ReshowingASpriteRedrawsAnUnloadedOneOverItOnlyFromSurfacesThatExist) {
  const std::int16_t n = GetParam();
  order(ocOrderByNumber);
  bitmap(0, 2, 2, R);
  sprite(n, 2, 2, G);
  sprite(5, 2, 2, M);
  control->ShowSprite(5, 3, 1);
  control->ShowSprite(n, 4, 2);
  control->UnloadSprite(n);
  control->ShowBitmap(0, 2, 1);
  PixelGrid expected = start().fill(4, 2, 2, 2, G).fill(2, 1, 2, 2, R).fill(3, 1, 2, 2, M);
  if (n == 0) expected.fill(4, 2, 2, 2, G);
  EXPECT_EQ(target(), expected);
  EXPECT_EQ(state().RedrawingSprites, kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[static_cast<std::size_t>(n)], kFlagFalse);
}

INSTANTIATE_TEST_SUITE_P(Sprites, UnloadedRestacking, ::testing::Values(2, 0),
                         [](const auto& info) { return "Sprite" + std::to_string(info.param); });

}  // namespace
}  // namespace pixmura::testing
