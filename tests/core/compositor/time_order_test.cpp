// Time order: nothing is lifted; showing moves the item's entry to the front of
// the time list, removing deletes it, and Refresh draws the list oldest first.
#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

class TimeOrder : public CompositorTest {
 protected:
  void SetUp() override { order(ocOrderByTime); }
};

TEST_F(TimeOrder, ShowingAgainMovesTheEntryToTheFront) {
  bitmap(1, 3, 2, R);
  bitmap(2, 3, 2, G);
  control->ShowBitmap(1, 1, 1);
  control->ShowBitmap(2, 2, 2);
  EXPECT_EQ(timeList(), "b2 b1");
  EXPECT_EQ(target(), start().fill(1, 1, 3, 2, R).fill(2, 2, 3, 2, G));

  // The old background goes back over bitmap 2 where it covered bitmap 1.
  spy.ShowBitmap(1, 5, 3);
  // The only recorded call is the show itself, so bitmap 2 was neither removed nor shown again.
  EXPECT_EQ(spy.calls.size(), 1u);
  EXPECT_EQ(timeList(), "b1 b2");
  // The entry is moved and not added a second time, so the count stays at 2.
  EXPECT_EQ(state().DisplayCount, 2);
  // Bitmap 1 covered columns 1..3 and rows 1..2, bitmap 2 columns 2..4 and rows 2..3. Putting back
  // the background of bitmap 1 therefore wipes the green pixels (2,2) and (3,2).
  PixelGrid expected = start().fill(2, 2, 3, 2, G).paste(cut(start(), 1, 1, 3, 2), 1, 1);
  expected.fill(5, 3, 3, 2, R);
  EXPECT_EQ(target(), expected);

  control->Refresh();
  EXPECT_EQ(target(), start().fill(2, 2, 3, 2, G).fill(5, 3, 3, 2, R));
}

TEST_F(TimeOrder, RefreshPutsTheNewestOnTop) {
  sprite(0, 3, 3, R);
  bitmap(0, 3, 3, G);
  control->ShowSprite(0, 1, 1);
  control->ShowBitmap(0, 2, 2);
  // Painting the whole form wipes both items, so what is compared below comes from Refresh alone.
  form->paint(PixelGrid::filled(10, 6, B));
  control->Refresh();
  EXPECT_EQ(target(), PixelGrid::filled(10, 6, B).fill(1, 1, 3, 3, R).fill(2, 2, 3, 3, G));

  // The place is unchanged, but the show still moves the sprite to the front of the list, so it is
  // now drawn last and wins the shared pixels at 2..3.
  control->ShowSprite(0, 1, 1);
  form->paint(PixelGrid::filled(10, 6, B));
  control->Refresh();
  EXPECT_EQ(target(), PixelGrid::filled(10, 6, B).fill(2, 2, 3, 3, G).fill(1, 1, 3, 3, R));
}

// Which of three listed bitmaps is removed, and the list expected afterwards, newest first.
struct RemovalCase {
  const char* name;
  std::int16_t removed;
  const char* left;
};

class TimeListRemoval : public TimeOrder, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(TimeListRemoval, ClosesTheGap) {
  // Shown in the order 1, 2, 3 the list reads 3, 2, 1, so removing 3, 2 or 1 takes out the front,
  // the middle or the back.
  for (std::int16_t n = 1; n <= 3; ++n) {
    bitmap(n, 1, 1, R);
    control->ShowBitmap(n, n, 0);
  }
  ASSERT_EQ(timeList(), "b3 b2 b1");
  control->RemoveBitmap(GetParam().removed);
  EXPECT_EQ(timeList(), GetParam().left);
  EXPECT_EQ(state().DisplayCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, TimeListRemoval,
                         ::testing::Values(RemovalCase{"Front", 3, "b2 b1"},
                                           RemovalCase{"Middle", 2, "b3 b1"},
                                           RemovalCase{"Back", 1, "b3 b2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeOrder, RemovingEveryEntryEmptiesTheList) {
  bitmap(1, 1, 1, R);
  sprite(1, 1, 1, G);
  bitmap(2, 1, 1, B);
  control->ShowBitmap(1, 0, 0);
  control->ShowSprite(1, 1, 0);
  control->ShowBitmap(2, 2, 0);
  // The middle entry goes first, then the front, then the last one left. The items lie on separate
  // pixels, so the order of removal can't disturb the restored background.
  control->RemoveSprite(1);
  EXPECT_EQ(timeList(), "b2 b1");
  control->RemoveBitmap(2);
  EXPECT_EQ(timeList(), "b1");
  control->RemoveBitmap(1);
  EXPECT_EQ(timeList(), "");
  EXPECT_EQ(state().DisplayCount, 0);
  EXPECT_EQ(target(), start());
}

TEST_F(TimeOrder, ABitmapAndASpriteOfTheSameNumberAreKeptApart) {
  bitmap(3, 2, 2, R);
  sprite(3, 2, 2, G);
  control->ShowBitmap(3, 1, 1);
  control->ShowSprite(3, 4, 1);
  EXPECT_EQ(timeList(), "s3 b3");
  control->RemoveSprite(3);
  EXPECT_EQ(timeList(), "b3");
  // The sprite comes back at the front, giving s3 b3, and showing the bitmap then moves only the
  // bitmap's entry although the numbers are equal.
  control->ShowSprite(3, 4, 1);
  control->ShowBitmap(3, 1, 1);
  EXPECT_EQ(timeList(), "b3 s3");
  control->RemoveBitmap(3);
  EXPECT_EQ(timeList(), "s3");
  EXPECT_EQ(target(), start().fill(4, 1, 2, 2, G));
}

TEST_F(TimeOrder, AfterSwitchingOrdersRefreshDrawsWhatTheListHolds) {
  const PixelGrid zero{{M, T}, {M, M}};
  bitmap(1, 2, 2, R);
  sprite(0, zero);
  bitmap(2, 2, 2, G);
  control->ShowBitmap(1, 1, 1);
  control->ShowSprite(0, 4, 1);
  // Under number order the list is left alone: bitmap 2 is shown without gaining an entry, and
  // sprite 0 is removed without losing its own.
  order(ocOrderByNumber);
  control->ShowBitmap(2, 6, 3);
  control->RemoveSprite(0);
  EXPECT_EQ(timeList(), "s0 b1");

  order(ocOrderByTime);
  form->paint(PixelGrid::filled(10, 6, B));
  control->Refresh();
  // The sprite removed under number order is listed still; bitmap 2 never was.
  PixelGrid expected = PixelGrid::filled(10, 6, B).fill(1, 1, 2, 2, R);
  // Refresh under time order follows the list and not the shown flags, so the removed sprite 0 is
  // drawn at its kept place (4,1) and the shown bitmap 2 is missing.
  EXPECT_EQ(target(), overlay(expected, zero, 4, 1));
}

TEST_F(TimeOrder, EntriesOfUnknownKindDrawNothing) {
  bitmap(1, 2, 2, R);
  control->ShowBitmap(1, 1, 1);
  form->paint(start());
  // The only entry gets a kind that Refresh doesn't draw, so the freshly painted target must stay
  // as it is.
  state().DisplayList.at(0).Kind = 2;
  control->Refresh();
  EXPECT_EQ(target(), start());
}

}  // namespace
}  // namespace pixmura::testing
