// Destroying a control destroys the numbered surfaces of its loaded slots only.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/store/control_under_test.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

// Each test loads slots through the Transfer methods, ends the control with UserControl_Terminate,
// then checks the state, which stays readable until the control itself is reset. Surfaces numbered
// above zero must be gone, surface 0 of each set must stay, and pixels already drawn must survive.
TEST(ControlLifetimeTest, TerminateDestroysTheSurfacesOfLoadedSlotsAboveZero) {
  auto control = newControl();
  ControlState& state = control->state();
  for (const std::int16_t n : {0, 2, 3, 5}) control->TransferBitmap(n, pictureOf(PixelGrid{{R}}));
  // Leaves a gap below the highest bitmap number, so Terminate meets an unloaded slot between
  // loaded ones.
  control->UnloadBitmap(3);
  for (const std::int16_t n : {0, 1, 4})
    control->TransferSprite(n, pictureOf(PixelGrid{{G}}), pictureOf(PixelGrid{{K}}));
  // Addresses taken before Terminate: comparing pointers afterwards also catches a surface 0 that
  // was destroyed and made again.
  std::vector<const platform::Surface*> zero;
  for (const platform::SurfaceSet* set : {&state.BmpPics, &state.BmpBuff, &state.Pics, &state.Masks, &state.Buff})
    zero.push_back(set->find(0));

  EXPECT_NO_THROW(control->UserControl_Terminate());

  for (const std::int16_t n : {1, 2, 3, 4, 5}) {
    EXPECT_FALSE(state.BmpPics.exists(n)) << n;
    EXPECT_FALSE(state.BmpBuff.exists(n)) << n;
    EXPECT_FALSE(state.Pics.exists(n)) << n;
    EXPECT_FALSE(state.Masks.exists(n)) << n;
    EXPECT_FALSE(state.Buff.exists(n)) << n;
  }
  std::size_t i = 0;
  // Same set order as when the addresses were collected, since i pairs them by position.
  for (const platform::SurfaceSet* set : {&state.BmpPics, &state.BmpBuff, &state.Pics, &state.Masks, &state.Buff})
    EXPECT_EQ(set->find(0), zero[i++]) << set->name();
  control.reset();
}

TEST(ControlLifetimeTest, ItemsStayPaintedOnTheTarget) {
  auto control = newControl();
  const auto form = placeOnForm(*control, 2, 1, W);
  control->TransferBitmap(2, pictureOf(PixelGrid{{R}}));
  // The black mask keeps nothing of the white form, so the sprite's pixel lands as plain green.
  control->TransferSprite(5, pictureOf(PixelGrid{{G}}), pictureOf(PixelGrid{{K}}));
  control->DrawBitmap(2, 0, 0);
  control->DrawSprite(5, 1, 0);

  control->UserControl_Terminate();
  control.reset();

  EXPECT_EQ(form->pixels(), (PixelGrid{{R, G}}));
}

TEST(ControlLifetimeTest, AFailedLoadLeavesNothingForTerminate) {
  auto control = newControl();
  // A width of 40000 exceeds 32767, the most a slot's 16-bit Width holds.
  EXPECT_TRUE(raises([&] { control->TransferBitmap(4, pictureOf(PixelGrid::filled(40000, 1, R))); },
                     {6, "Overflow"}));
  EXPECT_NO_THROW(control->UserControl_Terminate());
  EXPECT_FALSE(control->state().BmpPics.exists(4));
}

}  // namespace
}  // namespace pixmura::testing
