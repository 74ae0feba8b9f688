// Showing bitmaps in number order: the overlapping lower-numbered bitmaps and all
// overlapping sprites are lifted and put back over the new bitmap.
#include <vector>

#include "tests/core/compositor/compositor_fixture.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

using Calls = std::vector<std::string>;

// Shows bitmaps among items already on the form and checks the nested remove and show calls
// recorded by the spy, the pixels, and the backgrounds that later removals bring back. The tests
// also check that the restacking flags are cleared again, even after a failure. The fixture
// selects number order; the last test changes it midway.
class ShowBitmapByNumber : public CompositorTest {
 protected:
  void SetUp() override { order(ocOrderByNumber); }
};

TEST_F(ShowBitmapByNumber, GoesUnderAShownLowerBitmapAndEverySprite) {
  const PixelGrid nine{{M, T}, {M, M}};
  bitmap(2, 2, 2, G);
  sprite(9, nine);
  bitmap(5, 4, 4, R);
  control->ShowBitmap(2, 3, 1);
  control->ShowSprite(9, 5, 3);

  // Bitmap 5 covers columns 2 to 5 and rows 1 to 4, so it meets bitmap 2 at 3, 1 and one pixel of
  // sprite 9 at 5, 3. Bitmap 2 returns without a nested ShowBitmap, while the sprite goes through
  // ShowSprite.
  spy.ShowBitmap(5, 2, 1);
  EXPECT_EQ(spy.calls, (Calls{"ShowBitmap 5 2,1", "RemoveBitmap 2", "RemoveSprite 9", "ShowSprite 9 5,3"}));
  PixelGrid expected = start().fill(2, 1, 4, 4, R).fill(3, 1, 2, 2, G);
  EXPECT_EQ(target(), overlay(expected, nine, 5, 3));
  EXPECT_TRUE(bitmapShown(2));
  EXPECT_TRUE(spriteShown(9));
  EXPECT_EQ(state().RedrawingSprites, kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[9], kFlagFalse);

  // Bitmap 2 kept the background saved before bitmap 5 came; sprite 9 saved a new one.
  control->RemoveBitmap(2);
  expected = start().fill(2, 1, 4, 4, R).paste(cut(start(), 3, 1, 2, 2), 3, 1);
  EXPECT_EQ(target(), overlay(expected, nine, 5, 3));
  control->RemoveSprite(9);
  EXPECT_EQ(target(), start().fill(2, 1, 4, 4, R).paste(cut(start(), 3, 1, 2, 2), 3, 1));
  // Bitmap 5 saved its background while the other two were lifted, so removing it last restores
  // the start.
  control->RemoveBitmap(5);
  EXPECT_EQ(target(), start());
}

TEST_F(ShowBitmapByNumber, BitmapZeroLiftsNoBitmapButEveryOverlappingSprite) {
  bitmap(1, 2, 2, G);
  bitmap(0, 4, 3, R);
  sprite(5, 2, 2, M);
  sprite(0, 2, 2, C);
  control->ShowBitmap(1, 1, 1);
  control->ShowSprite(5, 4, 1);
  control->ShowSprite(0, 5, 2);

  // Sprites are lifted from the lowest number up but shown again from the highest down. Bitmap 1
  // shares column 2 yet stays put and is painted over, since its number is higher.
  spy.ShowBitmap(0, 2, 1);
  // Sprite 5 draws sprite 0 again over itself, so sprite 0 is not shown again.
  EXPECT_EQ(spy.calls, (Calls{"ShowBitmap 0 2,1", "RemoveSprite 0", "RemoveSprite 5", "ShowSprite 5 4,1"}));
  EXPECT_EQ(target(),
            start().fill(1, 1, 2, 2, G).fill(2, 1, 4, 3, R).fill(4, 1, 2, 2, M).fill(5, 2, 2, 2, C));
  EXPECT_EQ(state().RedrawingSprites, kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[0], kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[5], kFlagFalse);

  // Both sprites' backgrounds now hold bitmap 0.
  control->RemoveSprite(0);
  // Sprite 0 goes first because it lies over sprite 5 at 5, 2 and its saved background holds that
  // corner.
  control->RemoveSprite(5);
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, G).fill(2, 1, 4, 3, R));
}

TEST_F(ShowBitmapByNumber, ItemsTouchingAnEdgeAreNotLifted) {
  bitmap(1, 2, 2, G);
  bitmap(2, 2, 2, R);
  sprite(0, 2, 2, M);
  control->ShowBitmap(1, 1, 1);
  control->ShowSprite(0, 5, 1);
  // Bitmap 1 ends before column 3 and the sprite starts at column 5, while the new bitmap fills
  // columns 3 and 4. Edges that only touch do not overlap.
  spy.ShowBitmap(2, 3, 1);
  EXPECT_EQ(spy.calls, (Calls{"ShowBitmap 2 3,1"}));
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, G).fill(3, 1, 2, 2, R).fill(5, 1, 2, 2, M));
}

TEST_F(ShowBitmapByNumber, AnUnliftedBitmapOverTheOldPlaceIsPaintedOverUntilRefresh) {
  bitmap(5, 3, 3, R);
  bitmap(2, 2, 2, G);
  control->ShowBitmap(5, 1, 1);
  control->ShowBitmap(2, 3, 3);
  // Leaving 1, 1 restores the whole 3 by 3 rectangle, including pixel 3, 3 where bitmap 2 lies.
  // Bitmap 2 does not overlap the new place, so it is not lifted.
  control->ShowBitmap(5, 6, 0);
  PixelGrid expected = start().fill(3, 3, 2, 2, G).fill(6, 0, 3, 3, R);
  expected.at(3, 3) = start().at(3, 3);
  EXPECT_EQ(target(), expected);

  control->Refresh();
  EXPECT_EQ(target(), start().fill(6, 0, 3, 3, R).fill(3, 3, 2, 2, G));
}

TEST_F(ShowBitmapByNumber, AFailedReshowStillEndsTheRestackingPass) {
  bitmap(0, 3, 3, R);
  sprite(4, 2, 2, M);
  control->ShowSprite(4, 2, 2);
  // Makes the nested ShowSprite raise an error after sprite 4 has been lifted and bitmap 0 drawn.
  spy.failShowSprite = true;
  EXPECT_TRUE(raises([&] { spy.ShowBitmap(0, 1, 1); }, {438, "injected"}));
  EXPECT_EQ(state().RedrawingSprites, kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[4], kFlagFalse);
  // Nothing else is undone: sprite 4 stays lifted and marked shown.
  EXPECT_TRUE(spriteShown(4));
  EXPECT_EQ(target(), start().fill(1, 1, 3, 3, R));
}

TEST_F(ShowBitmapByNumber, AnOrderOtherThanTimeOrNumberDrawsOverEverything) {
  bitmap(0, 2, 2, G);
  bitmap(1, 2, 2, R);
  sprite(0, 2, 2, M);
  control->ShowBitmap(0, 1, 1);
  control->ShowSprite(0, 2, 1);
  // Sprite 0 overlaps the new bitmap in row 2, but with this value nothing is lifted and the time
  // list stays empty.
  order(static_cast<OrderConstants>(-3));
  spy.ShowBitmap(1, 2, 2);
  EXPECT_EQ(spy.calls, (Calls{"ShowBitmap 1 2,2"}));
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, G).fill(2, 1, 2, 2, M).fill(2, 2, 2, 2, R));
  EXPECT_EQ(timeList(), "");
}

}  // namespace
}  // namespace pixmura::testing
