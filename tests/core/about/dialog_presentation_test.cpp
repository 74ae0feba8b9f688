// A dialog presented by a host: drawn into a surface, clicks found on its buttons,
// and text in the dialog font, pixel for pixel.
#include "platform/dialogs/dialog_presentation.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pixmura/platform/raster/surface.hpp"
#include "platform/dialogs/posix/dialog_font.hpp"
#include "platform/dialogs/posix/dialog_render.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

using platform::DialogElement;
using platform::DialogElementKind;
using platform::Surface;

// Draws a small dialog into a surface, looks up buttons by client pixel, and draws dialog text
// straight onto surfaces. The dialog tests hold the scale at 15 twips per pixel, since the
// design's bounds are in twips and the expected positions in pixels. The text tests need no
// dialog: they compare one drawing with another, so they hold for whatever shapes the font's
// glyphs have.
DialogElement element(const char* name, DialogElementKind kind, platform::TwipRect bounds) {
  DialogElement e;
  e.name = name;
  e.kind = kind;
  e.bounds = bounds;
  return e;
}

// At 15 twips per pixel: a label over the whole client area, button A at
// (1, 1) 3 x 2 pixels, button C at (3, 1) 4 x 1 pixels, drawn after A.
platform::DialogDesign smallDialog() {
  platform::DialogDesign d;
  d.name = "frmSmall";
  d.caption = "Small";
  d.clientWidth = 150;
  d.clientHeight = 90;
  d.elements = {element("lblAll", DialogElementKind::Label, {0, 0, 150, 90}),
                element("cmdA", DialogElementKind::CommandButton, {15, 15, 45, 30}),
                element("cmdC", DialogElementKind::CommandButton, {45, 15, 60, 15})};
  return d;
}

TEST(DialogPresentation, DrawsTheWindowIntoTheSurfaceAtItsSize) {
  ScopedTwipsPerPixel twips(15, 15);
  platform::DialogWindow dialog(smallDialog());
  // The surface starts at the wrong size and in red, so drawDialog has to resize it and cover
  // every pixel for the grids to match.
  Surface window(2, 2, R);
  const platform::ClientOrigin client = platform::drawDialog(dialog, window);
  const platform::DialogImage image = platform::renderDialog(dialog);
  EXPECT_EQ(client.x, image.clientLeft);
  EXPECT_EQ(client.y, image.clientTop);
  EXPECT_EQ(gridOf(window.pixels()), gridOf(image.pixels.view()));
}

TEST(DialogPresentation, AClickReachesTheTopmostButtonUnderIt) {
  ScopedTwipsPerPixel twips(15, 15);
  platform::DialogWindow dialog(smallDialog());
  // Button A covers x 1 to 3 and y 1 to 2, button C x 3 to 6 at y 1. They share (3, 1), where the
  // later drawn C wins. (7, 1), (4, 2) and (1, 3) lie just outside, and (0, 0) is on the label
  // only, which is no button.
  const struct {
    std::int32_t x, y;
    const char* button;  // null: none
  } cases[] = {{0, 0, nullptr}, {1, 1, "cmdA"}, {3, 2, "cmdA"}, {3, 1, "cmdC"}, {6, 1, "cmdC"},
               {7, 1, nullptr}, {4, 2, nullptr}, {1, 3, nullptr}, {-1, 1, nullptr}};
  for (const auto& c : cases) {
    const DialogElement* hit = platform::buttonAt(dialog, c.x, c.y);
    // An empty name stands for no button, so a null pointer is never made into a string.
    EXPECT_EQ(hit ? hit->name : "", c.button ? c.button : "") << c.x << "," << c.y;
  }
}

class DialogText : public ::testing::Test {
 protected:
  // The text drawn white on a black surface of the given size.
  static PixelGrid drawn(const std::string& text, std::int32_t width, std::int32_t height) {
    Surface surface(width, height, K);
    platform::drawDialogText(surface, text, W);
    return gridOf(surface.pixels());
  }

  const platform::DialogFont font = platform::DialogFont::standard();
  // Declared after font, because members are initialised in order of declaration and this one
  // reads it.
  const std::int32_t line = font.lineHeight();
};

TEST_F(DialogText, OnlyWholeLinesAreDrawn) {
  const std::int32_t twoAndAHalf = 2 * line + line / 2;
  EXPECT_EQ(drawn("A\nB\nC", 40, twoAndAHalf), drawn("A\nB", 40, twoAndAHalf));
  // Exactly two line heights are enough for the second line, so the equality above doesn't come
  // from dropping B as well.
  EXPECT_NE(drawn("A\nB", 40, 2 * line), drawn("A", 40, 2 * line));
  EXPECT_EQ(drawn("A", 40, line - 1), PixelGrid::filled(40, line - 1, K));
}

TEST_F(DialogText, WrapsToTheSurfacesWidth) {
  // One pixel too narrow for both words, so the second has to wrap; the next check makes sure it
  // fits on a line alone.
  const std::int32_t width = font.width("AAAA BBBB") - 1;
  ASSERT_GE(width, font.width("BBBB"));
  EXPECT_EQ(drawn("AAAA BBBB", width, 2 * line), drawn("AAAA\nBBBB", width, 2 * line));
  // Shows that the second line is really drawn; were it missing, both sides of the comparison
  // above could still be equal.
  EXPECT_NE(drawn("AAAA BBBB", width, 2 * line), drawn("AAAA", width, 2 * line));
}

TEST_F(DialogText, BlendsOntoWhatTheSurfaceHolds) {
  Surface surface(40, line, R);
  platform::drawDialogText(surface, "i", W);
  const PixelGrid grid = gridOf(surface.pixels());
  // The last column lies right of the narrow letter and must keep the red it had.
  EXPECT_EQ(grid.rows[0][39], R);
  EXPECT_NE(grid, PixelGrid::filled(40, line, R));
}

}  // namespace
}  // namespace pixmura::testing
