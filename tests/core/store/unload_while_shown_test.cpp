// An item unloaded while shown stays painted and marked shown; nothing draws from
// its surfaces afterwards.
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/core/store/control_under_test.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

// Paints four one-pixel items side by side on a form of five W pixels, then unloads some of them
// and compares the form's pixels and the control's state with what was there before. SetUp puts
// bitmap 1, bitmap 2, sprite 0 and sprite 1 in columns 0 to 3, so the row reads R, G, B, M, and
// column 4 keeps the bare W. The parameter runs the fixture's tests once under each of the two
// orders. A separate test, without the fixture, checks that a transferred picture keeps its own
// pixels.
class UnloadWhileShownTest : public ::testing::TestWithParam<OrderConstants> {
 protected:
  void SetUp() override {
    control->SpriteOrder(GetParam());
    control->TransferBitmap(1, pictureOf(PixelGrid{{R}}));
    control->TransferBitmap(2, pictureOf(PixelGrid{{G}}));
    control->TransferSprite(0, pictureOf(PixelGrid{{B}}), pictureOf(PixelGrid{{K}}));
    control->TransferSprite(1, pictureOf(PixelGrid{{M}}), pictureOf(PixelGrid{{K}}));
    control->ShowBitmap(1, 0, 0);
    control->ShowBitmap(2, 1, 0);
    control->ShowSprite(0, 2, 0);
    control->ShowSprite(1, 3, 0);
  }
  ControlState& state() { return control->state(); }

  std::unique_ptr<PixmuraControl> control = newControl();
  // Declared after control because its initializer uses it: members are initialized in the order
  // they are declared.
  std::shared_ptr<TestForm> form = placeOnForm(*control, 5, 1, W);
};

TEST_P(UnloadWhileShownTest, ItsPixelsAndShownFlagStay) {
  const PixelGrid shown{{R, G, B, M, W}};
  ASSERT_EQ(form->pixels(), shown);

  control->UnloadBitmap(1);
  control->UnloadSprite(0);

  EXPECT_EQ(form->pixels(), shown);
  EXPECT_EQ(state().BitmapShown[1], kFlagTrue);
  EXPECT_EQ(state().SpriteShown[0], kFlagTrue);

  control->Refresh();
  EXPECT_EQ(form->pixels(), shown);
}

TEST_P(UnloadWhileShownTest, ALaterLoadOfTheNumberDoesNotBringTheOldPictureBack) {
  control->UnloadBitmap(1);
  control->TransferBitmap(1, pictureOf(PixelGrid{{Y}}));
  EXPECT_EQ(state().BitmapSlots[1].X, NotShown);
  // Y is loaded but not shown, so column 0 keeps the R painted before the unload.
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, G, B, M, W}}));
}

INSTANTIATE_TEST_SUITE_P(Orders, UnloadWhileShownTest,
                         ::testing::Values(ocOrderByTime, ocOrderByNumber),
                         [](const auto& info) {
                           return info.param == ocOrderByTime ? std::string("ByTime")
                                                              : std::string("ByNumber");
                         });

TEST(TransferredPictureTest, TheHostsPictureIsNeverDrawnInto) {
  auto control = newControl();
  const auto form = placeOnForm(*control, 2, 1, C);
  const PixelGrid grid{{R}};
  const platform::PictureRef picture = pictureOf(grid);
  control->TransferBitmap(1, picture);
  control->ShowBitmap(1, 0, 0);  // saves the target into the background surface
  EXPECT_EQ(gridOf(control->state().BmpBuff.at(1).pixels()), (PixelGrid{{C}}));
  EXPECT_EQ(gridOf(pixelsOf(*picture)), grid);

  // The same picture goes into a second slot: had showing slot 1 saved the form's pixel into the
  // shared picture, this slot would hold C instead of R.
  control->TransferBitmap(2, picture);
  EXPECT_EQ(gridOf(control->state().BmpPics.at(2).pixels()), grid);
}

}  // namespace
}  // namespace pixmura::testing
