// A position outside 16 bits: the item is drawn, then recording the position
// overflows, X first, and the item is not marked shown.
#include "tests/core/compositor/compositor_fixture.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

// Shows a two-pixel item at positions that do not fit in 16 bits and checks both the pixels and
// what was recorded. The form is 40004 columns wide so that x = 40000, beyond the 16-bit limit of
// 32767, is still on the target and the drawing can be seen. Each test runs for a bitmap and a
// sprite in both stacking orders, with helpers that pick the matching call and slot.
constexpr std::int32_t kWide = 40004;

struct OverflowCase {
  const char* name;
  OrderConstants order;
  bool sprite;
};

class PositionOverflow : public CompositorTest, public ::testing::WithParamInterface<OverflowCase> {
 protected:
  PositionOverflow() : CompositorTest(kWide, 3) {}
  void SetUp() override {
    order(GetParam().order);
    if (GetParam().sprite)
      sprite(1, PixelGrid{{R, T}});
    else
      bitmap(1, PixelGrid{{R, R}});
  }
  void show(std::int32_t x, std::int32_t y) {
    if (GetParam().sprite)
      control->ShowSprite(1, x, y);
    else
      control->ShowBitmap(1, x, y);
  }
  std::int16_t recordedX() {
    return GetParam().sprite ? state().SpriteSlots.at(1).X : state().BitmapSlots.at(1).X;
  }
  std::int16_t recordedY() {
    return GetParam().sprite ? state().SpriteSlots.at(1).Y : state().BitmapSlots.at(1).Y;
  }
  bool shown() { return GetParam().sprite ? spriteShown(1) : bitmapShown(1); }
  // The sprite's second pixel is transparent, so it adds one red pixel where the bitmap adds two.
  // For a bitmap, x + 1 must also lie on the grid.
  PixelGrid withItemAt(PixelGrid grid, std::int32_t x, std::int32_t y) {
    grid.at(x, y) = R;
    if (!GetParam().sprite) grid.at(x + 1, y) = R;
    return grid;
  }
};

TEST_P(PositionOverflow, AnXOutOfRangeDrawsThenFailsKeepingThePosition) {
  EXPECT_TRUE(raises([&] { show(40000, 1); }, {6, "Overflow"}));
  EXPECT_EQ(target(), withItemAt(start(), 40000, 1));
  EXPECT_FALSE(shown());
  // The position still reads NotShown, since the failure on X comes before either coordinate is
  // stored.
  EXPECT_EQ(recordedX(), NotShown);
  EXPECT_EQ(recordedY(), NotShown);
  EXPECT_EQ(timeList(), "");
}

TEST_P(PositionOverflow, AYOutOfRangeRecordsTheNewXFirst) {
  EXPECT_TRUE(raises([&] { show(5, 40000); }, {6, "Overflow"}));
  EXPECT_EQ(target(), start());  // drawn below the target
  EXPECT_FALSE(shown());
  // X = 5 fits and is stored before Y fails, leaving a new X beside an old Y.
  EXPECT_EQ(recordedX(), 5);
  EXPECT_EQ(recordedY(), NotShown);
}

// The background of the far place is saved although the position stayed, so the
// next show puts that background back at the old place.
TEST_P(PositionOverflow, TheFarBackgroundIsSavedAndComesBackAtTheOldPlace) {
  show(3, 1);
  // Green at the far place and under the item makes the two backgrounds differ from the starting
  // picture, so the last comparison can tell which one was saved.
  PixelGrid painted = start().fill(40000, 0, 4, 3, G);
  form->paint(withItemAt(painted, 3, 1));
  EXPECT_TRUE(raises([&] { show(40000, 1); }, {6, "Overflow"}));
  EXPECT_EQ(recordedX(), 3);
  EXPECT_EQ(recordedY(), 1);

  show(6, 1);
  // The old place at 3, 1 turns green, the colour saved at 40000, 1. The item drawn at 40000 stays
  // there, because the recorded position never pointed to it.
  PixelGrid expected = start().fill(40000, 0, 4, 3, G).fill(3, 1, 2, 1, G);
  expected = withItemAt(withItemAt(expected, 40000, 1), 6, 1);
  EXPECT_EQ(target(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothOrdersBothKinds, PositionOverflow,
                         ::testing::Values(OverflowCase{"BitmapByTime", ocOrderByTime, false},
                                           OverflowCase{"BitmapByNumber", ocOrderByNumber, false},
                                           OverflowCase{"SpriteByTime", ocOrderByTime, true},
                                           OverflowCase{"SpriteByNumber", ocOrderByNumber, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixmura::testing
