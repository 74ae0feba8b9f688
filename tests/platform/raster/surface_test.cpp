/*
 * Tests a surface as a pixel image that is addressed in twips through Point and PSet and in pixels
 * through its buffer and device context. Twip positions depend on the screen scale, so tests that
 * convert them fix it first with ScopedTwipsPerPixel. Pictures are assigned to surfaces and then
 * drawn over, and the checks compare whole grids so that a stray change elsewhere also shows. The
 * handle stays the same through assignment and resizing and names nothing once the surface is
 * gone.
 */
#include "pixmura/platform/raster/surface.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "pixmura/platform/raster/block_transfer.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/device_contexts.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

using platform::Surface;

// 32 x 20 pixels, black but for marked corners and one inner pixel at (3, 2).
PixelGrid markedGrid() {
  // The neighbours of the top left corner, and (2, 2) beside (3, 2), get colours of their own, so
  // a read that is off by one pixel returns a different colour instead of the same black.
  PixelGrid grid = PixelGrid::filled(32, 20, K);
  grid.at(0, 0) = R;
  grid.at(1, 0) = G;
  grid.at(0, 1) = B;
  grid.at(31, 0) = C;
  grid.at(0, 19) = M;
  grid.at(31, 19) = Y;
  grid.at(3, 2) = O;
  grid.at(2, 2) = P;
  return grid;
}

TEST(Surface, TakesThePictureSizeInTwips) {
  ScopedTwipsPerPixel screen(15, 15);
  Surface surface;
  surface.assign(pictureOf(markedGrid()));
  EXPECT_EQ(surface.pixelWidth(), 32);
  EXPECT_EQ(surface.pixelHeight(), 20);
  // 32 pixels at 15 twips each give 480, and 20 pixels give 300.
  EXPECT_FLOAT_EQ(surface.Width(), 480.0f);
  EXPECT_FLOAT_EQ(surface.Height(), 300.0f);
}

TEST(Surface, TwipSizeFollowsEachAxisOfTheScreen) {
  // Different scales expose swapped axes: 32 * 12 = 384 across and 20 * 20 = 400 down.
  ScopedTwipsPerPixel screen(12, 20);
  Surface surface(32, 20);
  EXPECT_FLOAT_EQ(surface.Width(), 384.0f);
  EXPECT_FLOAT_EQ(surface.Height(), 400.0f);
}

// A position in twips and the colour expected there, or -1 where the surface has no pixel.
struct PointCase {
  float x, y;
  std::int32_t expected;
};

TEST(Surface, PointReadsThePixelUnderATwipPositionAndMinusOneOutside) {
  ScopedTwipsPerPixel screen(15, 15);
  Surface surface;
  surface.assign(pictureOf(markedGrid()));
  // Divided by 15 this is still far beyond the 32-bit integer range, so the bounds must hold for
  // positions that no integer pixel index can express.
  constexpr float kHuge = std::numeric_limits<float>::max();
  // A pixel covers its first twip up to, but not including, that of the next: 14.9 / 15 falls in
  // pixel 0 and 15 / 15 is pixel 1. On the right, 479 is still in pixel 31, while 480 would be
  // pixel 32 and gives -1. The position -0.01 must count as outside; cutting the quotient off
  // towards zero would wrongly hit pixel 0.
  const PointCase cases[] = {
      {1, 1, R},         {0, 0, R},          {14.9f, 14.9f, R}, {15, 0, G},
      {0, 15, B},        {479, 0, C},        {0, 299, M},       {479, 299, Y},
      {45, 30, O},       {44.9f, 30, P},     {-1, 0, -1},       {0, -1, -1},
      {-0.01f, 5, -1},   {480, 0, -1},       {0, 300, -1},      {480, 300, -1},
      {kHuge, 0, -1},    {-kHuge, 0, -1},    {0, kHuge, -1},    {0, -kHuge, -1},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(surface.Point(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
}

TEST(Surface, PointAtAnotherScaleOnEachAxis) {
  ScopedTwipsPerPixel screen(12, 20);
  Surface surface;
  surface.assign(pictureOf(markedGrid()));
  // With 12 twips across and 20 down, (36, 40) is pixel (3, 2), and 35.9 across falls back to
  // pixel 2.
  const PointCase cases[] = {
      {1, 1, R},     {12, 0, G},    {11.9f, 19.9f, R}, {0, 20, B},   {36, 40, O},
      {35.9f, 40, P}, {383, 399, Y}, {384, 0, -1},      {0, 400, -1}, {-1, -1, -1},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(surface.Point(c.x, c.y), c.expected) << "at " << c.x << ", " << c.y;
}

TEST(Surface, PSetChangesOnePixelInsideAndNothingOutside) {
  ScopedTwipsPerPixel screen(15, 15);
  const PixelGrid before{{R, G, B}, {Y, C, M}};
  Surface surface;
  surface.assign(pictureOf(before));

  // 16 / 15 and 29 / 15 both round down to 1, which is pixel (1, 1).
  surface.PSet(16, 29, W);
  PixelGrid expected = before;
  expected.at(1, 1) = W;
  EXPECT_EQ(gridOf(surface.pixels()), expected);

  // The surface is 3 x 2 pixels, or 45 x 30 twips, so 45 and 30 are the first positions past its
  // edges.
  for (const auto& [x, y] : {std::pair{-1.0f, 0.0f}, {0.0f, -1.0f}, {45.0f, 0.0f}, {0.0f, 30.0f},
                             {-1e30f, -1e30f}, {1e30f, 1e30f}})
    surface.PSet(x, y, O);
  EXPECT_EQ(gridOf(surface.pixels()), expected);
}

TEST(Surface, AssignReplacesEarlierDrawingAndNeverChangesThePicture) {
  const PixelGrid pictureGrid{{R, G}, {B, Y}};
  const auto picture = pictureOf(pictureGrid);
  Surface first(4, 3, W);
  Surface second;
  first.assign(picture);
  second.assign(picture);
  EXPECT_EQ(gridOf(first.pixels()), pictureGrid);

  // Position (0, 0) is the first pixel at whatever scale, so no screen scale is set here.
  first.PSet(0, 0, K);
  Surface white(2, 2, W);
  // Combining with white by exclusive or complements each colour: red becomes cyan, green magenta,
  // blue yellow and yellow blue.
  platform::bitBlt(second.hDC(), 0, 0, 2, 2, white.hDC(), 0, 0, platform::RasterOp::SrcInvert);
  EXPECT_EQ(gridOf(*picture), pictureGrid);
  EXPECT_EQ(gridOf(first.pixels()), (PixelGrid{{K, G}, {B, Y}}));
  EXPECT_EQ(gridOf(second.pixels()), (PixelGrid{{C, M}, {Y, B}}));

  first.assign(picture);
  EXPECT_EQ(gridOf(first.pixels()), pictureGrid);
}

// Surfaces that show one picture: each way of drawing changes only the surface
// drawn into, also a transfer within the surface itself and one it is the source of.
TEST(Surface, DrawingIntoOneOfSurfacesSharingAPictureChangesOnlyThatOne) {
  ScopedTwipsPerPixel screen(15, 15);
  const PixelGrid pictureGrid{{R, G}, {B, Y}};
  struct Case {
    const char* name;
    std::function<void(Surface& drawn, Surface& other)> draw;
    PixelGrid drawnAfter;
  };
  const Case cases[] = {
      {"PSet", [](Surface& s, Surface&) { s.PSet(15, 0, K); }, {{R, K}, {B, Y}}},
      {"Pixels", [](Surface& s, Surface&) { s.pixels().row(1)[0] = W; }, {{R, G}, {W, Y}}},
      {"TransferWithinItself",
       [](Surface& s, Surface&) {
         // Copies column 0 over column 1, so each row ends up with its left colour twice.
         platform::bitBlt(s.hDC(), 1, 0, 1, 2, s.hDC(), 0, 0, platform::RasterOp::SrcCopy);
       },
       {{R, R}, {B, B}}},
      {"TransferFromTheOther",
       [](Surface& s, Surface& other) {
         // Both surfaces hold equal pixels, and a value combined with itself by exclusive or is 0,
         // hence all black. The source must keep its colours.
         platform::bitBlt(s.hDC(), 0, 0, 2, 2, other.hDC(), 0, 0, platform::RasterOp::SrcInvert);
       },
       PixelGrid::filled(2, 2, K)},
  };
  // Runs each case for both ways of assigning the picture; the other surface uses plain assign in
  // both rounds.
  for (const bool forDrawing : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (forDrawing ? ", assigned for drawing" : ""));
      const auto picture = pictureOf(pictureGrid);
      Surface drawn, other;
      forDrawing ? drawn.assignForDrawing(picture) : drawn.assign(picture);
      other.assign(picture);
      // Reading through a const reference leaves the first non-const pixels() call of the test to
      // the case itself.
      EXPECT_EQ(gridOf(std::as_const(drawn).pixels()), pictureGrid);
      c.draw(drawn, other);
      EXPECT_EQ(gridOf(std::as_const(drawn).pixels()), c.drawnAfter);
      // At 15 twips per pixel (0, 15) is column 0 of row 1, so Point must see the drawing as well.
      EXPECT_EQ(drawn.Point(0, 15), static_cast<std::int32_t>(c.drawnAfter.rows[1][0]));
      EXPECT_EQ(gridOf(std::as_const(other).pixels()), pictureGrid);
      EXPECT_EQ(gridOf(*picture), pictureGrid);
    }
  }
}

TEST(Surface, ResizeAndClearFillTheWholeSurface) {
  Surface surface(2, 2, R);
  EXPECT_EQ(gridOf(surface.pixels()), PixelGrid::filled(2, 2, R));
  // Resizing keeps nothing of the red image; the new size is filled with the given colour.
  surface.resize(3, 1, G);
  EXPECT_EQ(gridOf(surface.pixels()), PixelGrid::filled(3, 1, G));
  surface.PSet(0, 0, B);
  surface.clear(O);
  EXPECT_EQ(gridOf(surface.pixels()), PixelGrid::filled(3, 1, O));
  // Zero is a valid size, unlike a negative one, and leaves no pixel for Point to find.
  surface.resize(0, 0, K);
  EXPECT_EQ(surface.pixelWidth(), 0);
  EXPECT_EQ(surface.Point(0, 0), -1);
}

TEST(Surface, NegativeSizesAreRefused) {
  Surface surface(2, 1, R);
  EXPECT_TRUE(raises([&] { surface.resize(-1, 5, K); }, {5, "Invalid procedure call or argument"}));
  EXPECT_TRUE(raises([&] { surface.resize(5, -1, K); }, {5, "Invalid procedure call or argument"}));
  EXPECT_TRUE(raises([] { Surface bad(-3, 2); }, {5, "Invalid procedure call or argument"}));
  // The refused calls must fail before they touch the size or the pixels.
  EXPECT_EQ(gridOf(surface.pixels()), PixelGrid::filled(2, 1, R));
}

TEST(Surface, ItsDeviceContextDrawsIntoItsKeptImageWhateverItsSize) {
  Surface surface(1, 1, K);
  const platform::Hdc hdc = surface.hDC();
  surface.assign(pictureOf(PixelGrid{{R, G, B}}));
  surface.resize(3, 2, K);
  EXPECT_EQ(surface.hDC(), hdc);
  Surface source(3, 2, Y);
  // From (1, 1) only 2 x 1 pixels of the 3 x 2 surface remain, so the 5 x 5 request is clipped to
  // those two and still succeeds.
  EXPECT_TRUE(platform::bitBlt(hdc, 1, 1, 5, 5, source.hDC(), 0, 0, platform::RasterOp::SrcCopy));
  EXPECT_EQ(gridOf(surface.pixels()), (PixelGrid{{K, K, K}, {K, Y, Y}}));
}

TEST(Surface, DistinctSurfacesHaveDistinctHandlesThatDieWithThem) {
  platform::Hdc gone = platform::Hdc::None;
  Surface kept(1, 1, R);
  {
    // The inner block ends this surface's life while its handle value is kept for the checks
    // below.
    Surface other(1, 1, G);
    gone = other.hDC();
    EXPECT_NE(gone, kept.hDC());
    EXPECT_NE(gone, platform::Hdc::None);
  }
  EXPECT_TRUE(namesNothing(gone));
  EXPECT_FALSE(platform::bitBlt(kept.hDC(), 0, 0, 1, 1, gone, 0, 0, platform::RasterOp::SrcCopy));
  EXPECT_EQ(kept.Point(0, 0), static_cast<std::int32_t>(R));
}

}  // namespace
}  // namespace pixmura::testing
