// One item through its whole display cycle, in both orders and for both kinds:
// shown, moved onto an overlapping place, removed, and shown again elsewhere.
#include "tests/core/compositor/compositor_fixture.hpp"

namespace pixmura::testing {
namespace {

struct CycleCase {
  const char* name;
  OrderConstants order;
  bool sprite;
};

class ShowRemoveCycle : public CompositorTest, public ::testing::WithParamInterface<CycleCase> {
 protected:
  // A 3 x 2 item; the sprite has one transparent pixel.
  const PixelGrid picture{{R, T, R}, {R, R, R}};
  const PixelGrid solid{{R, R, R}, {R, R, R}};

  void SetUp() override {
    order(GetParam().order);
    if (GetParam().sprite)
      sprite(1, picture);
    else
      bitmap(1, solid);
  }
  const PixelGrid& drawn() const { return GetParam().sprite ? picture : solid; }
  void show(std::int32_t x, std::int32_t y) {
    if (GetParam().sprite)
      control->ShowSprite(1, x, y);
    else
      control->ShowBitmap(1, x, y);
  }
  void remove() {
    if (GetParam().sprite)
      control->RemoveSprite(1);
    else
      control->RemoveBitmap(1);
  }
  bool shown() { return GetParam().sprite ? spriteShown(1) : bitmapShown(1); }
  std::string entry() const {
    if (GetParam().order != ocOrderByTime) return "";
    return GetParam().sprite ? "s1" : "b1";
  }
};

TEST_P(ShowRemoveCycle, EveryStepLeavesTheExpectedTarget) {
  show(1, 1);
  PixelGrid expected = start();
  EXPECT_EQ(target(), overlay(expected, drawn(), 1, 1));
  EXPECT_TRUE(shown());
  EXPECT_EQ(timeList(), entry());

  // The old background goes back first, so no trace of the item is saved.
  show(2, 2);
  expected = start();
  EXPECT_EQ(target(), overlay(expected, drawn(), 2, 2));
  EXPECT_EQ(timeList(), entry());

  remove();
  EXPECT_EQ(target(), start());
  EXPECT_FALSE(shown());
  EXPECT_EQ(timeList(), "");

  // The kept position makes the next show put the old background back once more,
  // over what the host painted there meanwhile.
  form->paint(PixelGrid::filled(10, 6, B));
  show(6, 3);
  expected = PixelGrid::filled(10, 6, B).paste(cut(start(), 2, 2, 3, 2), 2, 2);
  PixelGrid withItem = expected;
  EXPECT_EQ(target(), overlay(withItem, drawn(), 6, 3));
  EXPECT_EQ(timeList(), entry());

  remove();
  EXPECT_EQ(target(), expected);
  EXPECT_EQ(timeList(), "");
}

TEST_P(ShowRemoveCycle, ShowingTwiceAtTheSamePlaceChangesNothing) {
  show(4, 2);
  const PixelGrid once = target();
  show(4, 2);
  EXPECT_EQ(target(), once);
  remove();
  EXPECT_EQ(target(), start());
}

TEST_P(ShowRemoveCycle, AnItemReloadedWhileShownIsRemovedWithoutDrawing) {
  show(1, 1);
  if (GetParam().sprite)
    sprite(1, picture);
  else
    bitmap(1, solid);
  const PixelGrid before = target();
  remove();
  EXPECT_EQ(target(), before);
  EXPECT_FALSE(shown());
  EXPECT_EQ(timeList(), "");
}

TEST_P(ShowRemoveCycle, EachCallFetchesTheDeviceContextOnce) {
  const int reads = form->hdcReads();
  show(1, 1);
  remove();
  control->Refresh();
  EXPECT_EQ(form->hdcReads(), reads + 3);
}

const CycleCase kCycleCases[] = {
    {"BitmapByTime", ocOrderByTime, false},
    {"BitmapByNumber", ocOrderByNumber, false},
    {"SpriteByTime", ocOrderByTime, true},
    {"SpriteByNumber", ocOrderByNumber, true},
};

INSTANTIATE_TEST_SUITE_P(BothOrdersBothKinds, ShowRemoveCycle, ::testing::ValuesIn(kCycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixmura::testing
