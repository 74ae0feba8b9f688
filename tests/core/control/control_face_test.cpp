/*
 * Checks the control's face and its toolbox image for exact size and for at least four distinct
 * colours, and that a hosted control hands out that same face.
 */
#include "core/state/control_face.hpp"

#include <gtest/gtest.h>

#include <set>

#include "library/posix/pixmura_object.hpp"
#include "tests/support/pixel_grid.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura {
namespace {

// The set drops repeated colours, so its size is the number of distinct ones.
std::set<platform::ColorRef> coloursOf(const testing::PixelGrid& grid) {
  std::set<platform::ColorRef> colours;
  for (const auto& row : grid.rows) colours.insert(row.begin(), row.end());
  return colours;
}

TEST(ControlFace, AnEmblemOf32By32PixelsOnTheWindowBackground) {
  const auto face = controlFacePicture();
  ASSERT_TRUE(face);
  EXPECT_EQ(face->width(), 32);
  EXPECT_EQ(face->height(), 32);
  const auto grid = testing::gridOf(pixelsOf(*face));
  // All four corners must show the background, so an emblem that reached into a corner would fail.
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
    EXPECT_EQ(grid.rows[y][x], kWindowBackground);
  EXPECT_GE(coloursOf(grid).size(), 4u);
  // The hosted control's test below relies on this equality between separate calls.
  EXPECT_EQ(controlFacePicture(), face);  // made once
}

TEST(ControlFace, TheToolboxImageIs16By15AndADifferentPicture) {
  const auto image = toolboxPicture();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 16);
  EXPECT_EQ(image->height(), 15);
  EXPECT_NE(image, controlFacePicture());
  EXPECT_GE(coloursOf(testing::gridOf(pixelsOf(*image))).size(), 4u);
}

TEST(ControlFace, TheHostedControlShowsIt) {
  EXPECT_EQ(PixmuraObject::create()->facePicture(), controlFacePicture());
}

}  // namespace
}  // namespace pixmura
