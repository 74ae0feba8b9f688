// Showing sprites in number order: the lower-numbered sprites over the new place
// are lifted through RemoveSprite, top-most first, and drawn again over it.
#include <vector>

#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

using Calls = std::vector<std::string>;

class ShowSpriteByNumber : public CompositorTest {
 protected:
  void SetUp() override { order(ocOrderByNumber); }
};

// The three small sprites are shown from the highest number down, so each lands on top of the last
// without lifting it. Sprite 3 at (1,1) covers columns and rows 1..4 and so overlaps all of them.
TEST_F(ShowSpriteByNumber, LiftsTheLowerSpritesTopFirstAndRedrawsThemBottomFirst) {
  sprite(0, 2, 2, R);
  sprite(1, 2, 2, G);
  sprite(2, 2, 2, B);
  sprite(3, 4, 4, Y);
  control->ShowSprite(2, 3, 3);
  control->ShowSprite(1, 2, 2);
  control->ShowSprite(0, 1, 1);
  ASSERT_EQ(target(), start().fill(3, 3, 2, 2, B).fill(2, 2, 2, 2, G).fill(1, 1, 2, 2, R));

  // The spy records the nested removals as well as the call itself. The redraw leaves no entry in
  // the list, so the order 2, 1, 0 is proved only by the pixels compared next.
  spy.ShowSprite(3, 1, 1);
  EXPECT_EQ(spy.calls, (Calls{"ShowSprite 3 1,1", "RemoveSprite 0", "RemoveSprite 1", "RemoveSprite 2"}));
  EXPECT_EQ(target(),
            start().fill(1, 1, 4, 4, Y).fill(3, 3, 2, 2, B).fill(2, 2, 2, 2, G).fill(1, 1, 2, 2, R));
  for (std::int16_t n = 0; n <= 3; ++n) EXPECT_TRUE(spriteShown(n)) << n;

  // Each redrawn sprite saved a background holding sprite 3 and the sprites drawn
  // before it, and sprite 3's own background holds none of them.
  control->RemoveSprite(0);
  EXPECT_EQ(target(), start().fill(1, 1, 4, 4, Y).fill(3, 3, 2, 2, B).fill(2, 2, 2, 2, G));
  // Removal follows the numbers upward, the reverse of the drawing order 3, 2, 1, 0, so every
  // background goes back onto the pixels it was saved from.
  control->RemoveSprite(1);
  EXPECT_EQ(target(), start().fill(1, 1, 4, 4, Y).fill(3, 3, 2, 2, B));
  control->RemoveSprite(2);
  EXPECT_EQ(target(), start().fill(1, 1, 4, 4, Y));
  control->RemoveSprite(3);
  EXPECT_EQ(target(), start());
}

// A new place for sprite 1, and whether showing it there must lift sprite 0.
struct TouchCase {
  std::int32_t x;
  std::int32_t y;
  bool lifted;
};

class SpriteTouching : public ShowSpriteByNumber, public ::testing::WithParamInterface<TouchCase> {};

// Sprite 0 covers columns 2..3 and rows 2..3; sprite 1 (2 x 2) goes to (x, y).
TEST_P(SpriteTouching, OnlyAnOverlapLifts) {
  sprite(0, 2, 2, R);
  sprite(1, 2, 2, G);
  control->ShowSprite(0, 2, 2);
  spy.ShowSprite(1, GetParam().x, GetParam().y);
  const bool lifted = spy.calls.size() == 2 && spy.calls[1] == "RemoveSprite 0";
  EXPECT_EQ(lifted, GetParam().lifted);
  // The count is checked too, because an unexpected second call other than the removal of sprite 0
  // would also leave lifted false.
  EXPECT_EQ(spy.calls.size(), GetParam().lifted ? 2u : 1u);
  // One expectation serves both outcomes: without an overlap the drawing order can't be seen, and
  // with one sprite 0 must end on top.
  EXPECT_EQ(target(), start().fill(GetParam().x, GetParam().y, 2, 2, G).fill(2, 2, 2, 2, R));
}

// The first five places only touch an edge or a corner: at x = 4 sprite 1 covers columns 4..5,
// next to sprite 0's 2..3. At (3,3) and (1,1) the two share a single pixel, the smallest overlap
// that lifts.
INSTANTIATE_TEST_SUITE_P(Edges, SpriteTouching,
                         ::testing::Values(TouchCase{4, 2, false}, TouchCase{0, 2, false},
                                           TouchCase{2, 4, false}, TouchCase{2, 0, false},
                                           TouchCase{4, 4, false}, TouchCase{3, 3, true},
                                           TouchCase{1, 1, true}, TouchCase{2, 2, true}));

TEST_F(ShowSpriteByNumber, AHigherNumberIsCoveredAndNotLifted) {
  sprite(2, 2, 2, G);
  sprite(5, 2, 2, R);
  control->ShowSprite(5, 1, 1);
  spy.ShowSprite(2, 2, 2);
  EXPECT_EQ(spy.calls, (Calls{"ShowSprite 2 2,2"}));
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, R).fill(2, 2, 2, 2, G));
}

TEST_F(ShowSpriteByNumber, AnUnliftedSpriteOverTheOldPlaceIsPaintedOverUntilRefresh) {
  sprite(0, 2, 2, R);
  sprite(1, 2, 2, G);
  control->ShowSprite(1, 2, 2);
  control->ShowSprite(0, 3, 3);
  ASSERT_EQ(target(), start().fill(2, 2, 2, 2, G).fill(3, 3, 2, 2, R));

  control->ShowSprite(1, 6, 1);
  // Sprite 1's new place is clear of sprite 0, so nothing is lifted. Putting back the old
  // background at columns and rows 2..3 still wipes the one pixel of sprite 0 at (3,3).
  PixelGrid expected = start().fill(3, 3, 2, 2, R).fill(6, 1, 2, 2, G);
  expected.at(3, 3) = start().at(3, 3);
  EXPECT_EQ(target(), expected);

  control->Refresh();
  EXPECT_EQ(target(), start().fill(3, 3, 2, 2, R).fill(6, 1, 2, 2, G));
}

TEST_F(ShowSpriteByNumber, WhileRedrawingLowerSpritesAreDrawnAgainWithoutRemovalAndMarked) {
  sprite(0, 2, 2, R);
  sprite(1, 2, 2, G);
  control->ShowSprite(0, 1, 1);
  // Set by hand to put the control in the middle of a redraw. The overlapped sprite 0 is then
  // drawn again in place and marked, and no RemoveSprite is recorded.
  state().RedrawingSprites = kFlagTrue;
  spy.ShowSprite(1, 2, 2);
  EXPECT_EQ(spy.calls, (Calls{"ShowSprite 1 2,2"}));
  EXPECT_EQ(state().SpriteRedrawn[0], kFlagTrue);
  EXPECT_EQ(state().SpriteRedrawn[1], kFlagFalse);
  EXPECT_EQ(target(), start().fill(2, 2, 2, 2, G).fill(1, 1, 2, 2, R));
  state().RedrawingSprites = kFlagFalse;
  state().SpriteRedrawn[0] = kFlagFalse;

  // Sprite 0 was never taken off, so both saved backgrounds hold it.
  control->RemoveSprite(0);
  // Sprite 0's background was saved again with sprite 1 already drawn, so it holds green at (2,2)
  // and sprite 0's own red elsewhere.
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, R).fill(2, 2, 2, 2, G));
  control->RemoveSprite(1);
  // Sprite 1's background holds the red pixel sprite 0 had at (2,2), so that pixel turns red
  // again.
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, R));
}

TEST_F(ShowSpriteByNumber, AnOrderOtherThanTimeOrNumberLiftsNothingAndKeepsTheList) {
  sprite(0, 2, 2, R);
  sprite(1, 2, 2, G);
  order(ocOrderByTime);
  control->ShowSprite(0, 1, 1);
  // A value that is neither order: sprite 1 is drawn straight over sprite 0 and flagged as shown,
  // but the list made under time order gets no entry for it.
  order(static_cast<OrderConstants>(7));
  spy.ShowSprite(1, 2, 2);
  EXPECT_EQ(spy.calls, (Calls{"ShowSprite 1 2,2"}));
  EXPECT_EQ(target(), start().fill(1, 1, 2, 2, R).fill(2, 2, 2, 2, G));
  EXPECT_EQ(timeList(), "s0");
  EXPECT_TRUE(spriteShown(1));
}

TEST_F(ShowSpriteByNumber, TheFirstShowAfterATransferPutsNothingBack) {
  sprite(1, PixelGrid{{G, T}});
  // After a transfer X holds this marker instead of a place, which tells the first show that there
  // is no saved background to put back.
  EXPECT_EQ(state().SpriteSlots.at(1).X, NotShown);
  control->ShowSprite(1, 0, 0);
  PixelGrid expected = start();
  EXPECT_EQ(target(), overlay(expected, PixelGrid{{G, T}}, 0, 0));
  EXPECT_EQ(state().SpriteSlots.at(1).X, 0);
  EXPECT_EQ(state().SpriteSlots.at(1).Y, 0);
}

}  // namespace
}  // namespace pixmura::testing
