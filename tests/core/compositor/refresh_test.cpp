// Refresh draws every shown item again in stacking order and nothing else.
#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

// Paints the form blue without telling the control, calls Refresh and checks which items come back
// and in what order. Blue left around the items shows that nothing else was redrawn.
class Refresh : public CompositorTest {
 protected:
  void paintBlue() { form->paint(PixelGrid::filled(10, 6, B)); }
};

TEST_F(Refresh, WithNothingShownLeavesTheTargetAlone) {
  for (auto o : {ocOrderByTime, ocOrderByNumber}) {
    order(o);
    control->Refresh();
    EXPECT_EQ(target(), start());
  }
}

TEST_F(Refresh, ByNumberDrawsHigherNumbersFirstAndSpritesLast) {
  order(ocOrderByNumber);
  const PixelGrid nine{{M, T}, {M, M}};
  bitmap(0, 3, 3, Y);
  bitmap(2, 2, 2, G);
  bitmap(5, 3, 3, R);
  sprite(9, nine);
  control->ShowSprite(9, 2, 2);
  control->ShowBitmap(2, 2, 1);
  // Shown after bitmap 2 and overlapping it in columns 2 to 3, rows 1 to 2. Green must still win
  // there, because 5 is drawn before 2.
  control->ShowBitmap(5, 1, 1);
  control->ShowBitmap(0, 6, 2);
  paintBlue();
  control->Refresh();
  PixelGrid expected = PixelGrid::filled(10, 6, B).fill(1, 1, 3, 3, R).fill(2, 1, 2, 2, G).fill(6, 2, 3, 3, Y);
  EXPECT_EQ(target(), overlay(expected, nine, 2, 2));
}

TEST_F(Refresh, PaintsOverOtherPixelsAndRenewsNoBackground) {
  bitmap(1, 2, 2, R);
  control->ShowBitmap(1, 1, 1);
  paintBlue();
  control->Refresh();
  EXPECT_EQ(target(), PixelGrid::filled(10, 6, B).fill(1, 1, 2, 2, R));
  control->RemoveBitmap(1);
  // The background saved when the bitmap was shown comes back, not the blue painted since.
  EXPECT_EQ(target(), PixelGrid::filled(10, 6, B).paste(cut(start(), 1, 1, 2, 2), 1, 1));
}

TEST_F(Refresh, AnyOtherOrderWalksTheTimeList) {
  bitmap(1, 2, 2, R);
  bitmap(2, 2, 2, G);
  control->ShowBitmap(2, 2, 2);
  control->ShowBitmap(1, 1, 1);
  // Switched only after both shows, so the time list already holds 2, then 1. Their shared pixel
  // at 2, 2 therefore ends red.
  order(static_cast<OrderConstants>(7));
  paintBlue();
  control->Refresh();
  EXPECT_EQ(target(), PixelGrid::filled(10, 6, B).fill(2, 2, 2, 2, G).fill(1, 1, 2, 2, R));
}

}  // namespace
}  // namespace pixmura::testing
