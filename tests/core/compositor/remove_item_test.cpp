// Removing puts the saved rectangle back whole and draws nothing else.
#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

class RemoveItem : public CompositorTest {};

TEST_F(RemoveItem, TheFullRectanglePaintsOverAnOverlappingItemUntilItComesBack) {
  order(ocOrderByNumber);
  bitmap(5, 3, 3, R);
  bitmap(2, 2, 2, G);
  control->ShowBitmap(5, 1, 1);
  control->ShowBitmap(2, 3, 3);
  PixelGrid expected = start().fill(1, 1, 3, 3, R).fill(3, 3, 2, 2, G);
  ASSERT_EQ(target(), expected);

  control->RemoveBitmap(5);
  expected = start().fill(3, 3, 2, 2, G);
  expected.at(3, 3) = start().at(3, 3);
  EXPECT_EQ(target(), expected);

  // Bitmap 2's own saved background still holds bitmap 5's corner.
  control->RemoveBitmap(2);
  expected = start();
  expected.at(3, 3) = R;
  EXPECT_EQ(target(), expected);
}

TEST_F(RemoveItem, ASpriteTakesItsTransparentPixelsBackToo) {
  sprite(1, PixelGrid{{T, G}, {G, G}});
  control->ShowSprite(1, 2, 2);
  PixelGrid painted = target();
  painted.at(2, 2) = M;  // drawn under the transparent pixel after the sprite was shown
  form->paint(painted);
  control->RemoveSprite(1);
  EXPECT_EQ(target(), start());
}

TEST_F(RemoveItem, NumberOrderLeavesTheTimeListAlone) {
  bitmap(1, 2, 2, R);
  control->ShowBitmap(1, 0, 0);
  order(ocOrderByNumber);
  control->RemoveBitmap(1);
  EXPECT_EQ(timeList(), "b1");
  EXPECT_EQ(state().DisplayCount, 1);
}

}  // namespace
}  // namespace pixmura::testing
