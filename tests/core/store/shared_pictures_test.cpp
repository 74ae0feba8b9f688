// One picture in several slots: drawing, saving backgrounds, unloading one slot and
// reloading another leave the picture and every other slot's surfaces as they were.
#include <cstdint>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/core/store/control_under_test.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

// Black where the mask lets the target through, as a sprite picture is.
const PixelGrid kPicture{{R, K}, {B, M}};
// White lets the target through and black keeps the picture, so only the top right pixel of the
// sprite shows what lies under it.
const PixelGrid kMask{{K, W}, {K, K}};
// The middle two columns differ from the rest, so a background saved by the sprite at x = 2 can be
// told from one saved by a bitmap beside it.
const PixelGrid kTarget{{Y, Y, C, C, Y, Y}, {Y, Y, C, C, Y, Y}};

class SharedPicturesTest : public ::testing::TestWithParam<OrderConstants> {
 protected:
  void SetUp() override { control->SpriteOrder(GetParam()); }
  ControlState& state() { return control->state(); }
  PixelGrid pixelsOf(const SurfaceRef& ref) { return gridOf(std::as_const(*ref.get()).pixels()); }

  // Members are initialised in the order of their declaration, and the form needs the control, so
  // the control must stay first.
  std::unique_ptr<PixmuraControl> control = newControl();
  std::shared_ptr<TestForm> form = placeOnForm(*control, 6, 2, Y);
};

// Shows both slots over the target, so each saves what lies under it.
void showPair(PixmuraControl& control, TestForm& form) {
  // Painting comes first because each item saves the pixels it covers when it is shown. The items
  // are 2 wide at x = 0, 2 and 4 on a form 6 wide, so none saves a part of another.
  form.paint(kTarget);
  control.ShowBitmap(1, 0, 0);
  control.ShowSprite(2, 2, 0);
  control.ShowBitmap(3, 4, 0);
}

TEST_P(SharedPicturesTest, OnePictureObjectInSeveralSlotsStaysIntact) {
  const platform::PictureRef picture = pictureOf(kPicture);
  const platform::PictureRef mask = pictureOf(kMask);
  control->TransferBitmap(1, picture);
  control->TransferSprite(2, picture, mask);
  control->TransferBitmap(3, picture);
  showPair(*control, *form);
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, K, R, C, R, K}, {B, M, B, M, B, M}}));
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Background), PixelGrid::filled(2, 2, C));

  // Slots 1 and 3 let go of the shared picture in two ways, by unloading and by a new load, while
  // the sprite in slot 2 still uses it.
  control->UnloadBitmap(1);
  control->TransferBitmap(3, pictureOf(PixelGrid{{W}}));

  EXPECT_EQ(gridOf(platform::pixelsOf(*picture)), kPicture) << "the host's picture";
  EXPECT_EQ(gridOf(platform::pixelsOf(*mask)), kMask);
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Picture), kPicture);
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Mask), kMask);
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Background), PixelGrid::filled(2, 2, C));
  // A load fills the background with the picture itself; the pixels of the target get there only
  // when the item is shown.
  EXPECT_EQ(pixelsOf(state().BitmapSlots[3].Background), (PixelGrid{{W}}));

  // The same object must still be loadable after a slot that held it was unloaded. Slot 3 is now 1
  // x 1, so at x = 4 it covers one pixel and the yellow target stays around it.
  control->TransferBitmap(1, picture);
  showPair(*control, *form);
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, K, R, C, W, Y}, {B, M, B, M, Y, Y}}));
}

// A slot loaded from a file again, while another slot loaded from it is shown.
TEST_P(SharedPicturesTest, ReloadingAFileLeavesTheOtherSlotsOfItAsTheyWere) {
  TempDir dir;
  platform::saveBmp(platform::pixelsOf(*pictureOf(kPicture)), dir.file("p.bmp"));
  // Saved beside p.bmp with the extension msk, the mask is found by LoadSprite without being
  // named.
  platform::saveBmp(platform::pixelsOf(*pictureOf(kMask)), dir.file("p.msk"));
  control->LoadBitmap(1, dir.file("p.bmp"));
  control->LoadSprite(2, dir.file("p.bmp"));
  control->LoadBitmap(3, dir.file("p.bmp"));
  showPair(*control, *form);

  control->UnloadBitmap(3);
  // The file now holds a single black pixel. Only slot 1 reads it again, so slot 2 must go on
  // showing what it read before.
  platform::saveBmp(platform::pixelsOf(*pictureOf(PixelGrid{{K}})), dir.file("p.bmp"));
  control->LoadBitmap(1, dir.file("p.bmp"));

  EXPECT_EQ(pixelsOf(state().BitmapSlots[1].Picture), (PixelGrid{{K}}));
  EXPECT_EQ(pixelsOf(state().BitmapSlots[1].Background), (PixelGrid{{K}}));
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Picture), kPicture);
  EXPECT_EQ(pixelsOf(state().SpriteSlots[2].Background), PixelGrid::filled(2, 2, C));
  // Removing the sprite puts its saved background back in columns 2 and 3. The bitmaps stay on the
  // form on both sides, since neither unloading slot 3 nor reloading slot 1 redraws it.
  control->RemoveSprite(2);
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, K, C, C, R, K}, {B, M, C, C, B, M}}));
}

INSTANTIATE_TEST_SUITE_P(Orders, SharedPicturesTest,
                         ::testing::Values(ocOrderByTime, ocOrderByNumber),
                         [](const auto& info) {
                           return info.param == ocOrderByTime ? std::string("ByTime")
                                                              : std::string("ByNumber");
                         });

}  // namespace
}  // namespace pixmura::testing
