// Items unloaded while shown keep their shown flag and time-list entry but lose
// their surfaces: nothing draws from them, and their pixels stay on the target.
#include "tests/compositor/compositor_fixture.hpp"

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

// Sprite 2 lies over sprite 5's place but not over bitmap 0's: bitmap 0 shows
// sprite 5 again, which must not draw sprite 2 from its destroyed surfaces.
TEST_F(UnloadedItems, RestackingSkipsAnUnloadedSpriteOverAReshownOne) {
  order(ocOrderByNumber);
  bitmap(0, 2, 2, R);
  sprite(2, 2, 2, G);
  sprite(5, 2, 2, M);
  control->ShowSprite(5, 3, 1);
  control->ShowSprite(2, 4, 2);
  control->UnloadSprite(2);
  control->ShowBitmap(0, 2, 1);
  EXPECT_EQ(target(), start().fill(4, 2, 2, 2, G).fill(2, 1, 2, 2, R).fill(3, 1, 2, 2, M));
  EXPECT_EQ(state().RedrawingSprites, kFlagFalse);
  EXPECT_EQ(state().SpriteRedrawn[2], kFlagFalse);
}

}  // namespace
}  // namespace pixmura::testing
