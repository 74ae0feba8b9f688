// The About box drawn with real text: every text lands inside its own label, the
// separator and the icon are pixel-exact, and the picture goes to a PNG file
// (about_box.png in the build folder) that reads back unchanged.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/about/about_box.hpp"
#include "core/state/control_face.hpp"
#include "platform/dialogs/posix/dialog_render.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/about_dialog.hpp"
#include "tests/support/pixel_grid.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

using platform::DialogImage;
using platform::DialogWindow;
using platform::PixelRect;

// Renders the open About dialog to an image and checks single pixels, or the difference between
// two renderings. The fixture opens the dialog when it is built and unloads it when it is
// destroyed, so each test gets its own load. Image coordinates include the window's frame and
// title bar, which is why client positions are shifted by clientLeft and clientTop. Tests that
// blank a text do so in the live dialog and must put it back before going on.
class AboutRendering : public ::testing::Test {
 protected:
  AboutRendering() { about::About(); }
  ~AboutRendering() override { dialog().Unload(); }

  static DialogWindow& dialog() { return *aboutDialog(); }
  static ColorRef at(const DialogImage& image, std::int32_t x, std::int32_t y) {
    return platform::colorRefOf(image.pixels.view().row(y)[x]);
  }
  // Client-area pixel rectangle of an element, in the image.
  static PixelRect placed(const DialogImage& image, const char* name) {
    // Bounds count from the client area's corner, so the offset is added after the conversion to
    // pixels: picIcon's 240 twips land 16 pixels right of clientLeft.
    PixelRect r = platform::pixelRectOf(dialog().element(name).bounds);
    r.left += image.clientLeft;
    r.top += image.clientTop;
    return r;
  }
  // The pixels a text changes: the rendering with it against the one without.
  static PixelRect changedBy(std::string& text) {
    // The text has to be a reference into the live dialog, because renderDialog reads it from
    // there; with a copy both renderings would be the same.
    const DialogImage with = platform::renderDialog(dialog());
    const std::string kept = std::exchange(text, std::string{});
    const DialogImage without = platform::renderDialog(dialog());
    // Put back before the comparison, so callers can go on using the caption they passed in.
    text = kept;
    // These starting values let the first differing pixel set all four edges, and right stays -1
    // when nothing differs.
    std::int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (std::int32_t y = 0; y < with.pixels.height(); ++y)
      for (std::int32_t x = 0; x < with.pixels.width(); ++x)
        if (at(with, x, y) != at(without, x, y)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // Both edges are inclusive, hence the + 1: changes from x = 5 to x = 9 give a width of 5. With
    // no change the result is an empty rectangle.
    return right < 0 ? PixelRect{} : PixelRect{left, top, right - left + 1, bottom - top + 1};
  }
  // Touching edges count as inside: an inner span from 4 with width 6 fits an outer one from 0
  // with width 10.
  static bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
  }
  static int darkPixelsIn(const DialogImage& image, const PixelRect& r) {
    int dark = 0;
    for (std::int32_t y = r.top; y < r.top + r.height; ++y)
      for (std::int32_t x = r.left; x < r.left + r.width; ++x) {
        const ColorRef c = at(image, x, y);
        // The brightest channel decides, so a strong colour isn't dark: pure red has a channel of
        // 255 and isn't counted, nor are the paler greys at a glyph's edge.
        dark += std::max({platform::redOf(c), platform::greenOf(c), platform::blueOf(c)}) < 64;
      }
    return dark;
  }
};

TEST_F(AboutRendering, EveryTextLandsInItsOwnLabel) {
  const DialogImage image = platform::renderDialog(dialog());
  for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "Label1", "cmdOK"}) {
    SCOPED_TRACE(name);
    const PixelRect label = placed(image, name);
    const PixelRect text = changedBy(dialog().element(name).caption);
    // The size is checked as well as the place, since a text that isn't drawn has no pixel outside
    // its label.
    EXPECT_GT(text.width, 10) << "the text is drawn";
    EXPECT_GT(text.height, 5);
    EXPECT_TRUE(inside(text, label)) << "text at " << text.left << "," << text.top << " "
                                     << text.width << "x" << text.height;
    // The image was drawn before changedBy blanked the caption, so it still holds the text.
    EXPECT_GT(darkPixelsIn(image, text), 10) << "black text";
  }
}

TEST_F(AboutRendering, TheDescriptionTakesSeveralLinesAndTheNoticeStartsANewOne) {
  const auto font = platform::DialogFont::standard();
  std::string& caption = dialog().element("lblDescription").caption;
  const PixelRect text = changedBy(caption);
  const auto box = platform::pixelRectOf(dialog().element("lblDescription").bounds);
  // This wraps the full caption, because changedBy has already restored the string that the
  // reference names.
  const auto lines = platform::wrapText(font, caption, box.width);
  ASSERT_GE(lines.size(), 3u);
  // From the top of the first line to the bottom of the last, the ink spans at least one line
  // height less than the number of lines: 2 line heights for 3 lines.
  EXPECT_GE(text.height, static_cast<int>(lines.size() - 1) * font.lineHeight());
  // Getting end() back means that no line kept a carriage return; the break is used up by the
  // wrapping and never reaches the drawing.
  EXPECT_EQ(lines.end(), std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
              return l.find('\r') != std::string::npos;
            }));
}

TEST_F(AboutRendering, TheCaptionGoesInTheTitleBar) {
  const DialogImage image = platform::renderDialog(dialog());
  // A copy, because setCaption("") below replaces the dialog's own caption and the old one is
  // needed to restore it.
  std::string caption = dialog().caption();
  const DialogImage with = platform::renderDialog(dialog());
  dialog().setCaption("");
  const DialogImage without = platform::renderDialog(dialog());
  dialog().setCaption(caption);
  int changed = 0;
  for (std::int32_t y = 0; y < image.pixels.height(); ++y)
    for (std::int32_t x = 0; x < image.pixels.width(); ++x)
      if (at(with, x, y) != at(without, x, y)) {
        ++changed;
        EXPECT_LT(y, image.clientTop) << "caption pixel at " << x << "," << y;
      }
  // Without this a caption that is never drawn would pass, as the loop would find no differing
  // pixel to check.
  EXPECT_GT(changed, 20);
}

TEST_F(AboutRendering, EtchedSeparatorIsOnePixelGreyOverTwoPixelsWhite) {
  const DialogImage image = platform::renderDialog(dialog());
  const std::int32_t x0 = image.clientLeft, y0 = image.clientTop;
  // (90, 2445)-(5654, 2445) and (105, 2460)-(5654, 2460) at 15 twips per pixel.
  for (std::int32_t x = 6; x <= 376; ++x) ASSERT_EQ(at(image, x0 + x, y0 + 163), 0x808080u) << x;
  // The light line is two pixels wide, so it fills rows 164 and 165 and reaches one column
  // further, to 377.
  for (std::int32_t x = 7; x <= 377; ++x)
    for (std::int32_t y : {164, 165}) ASSERT_EQ(at(image, x0 + x, y0 + y), W) << x << "," << y;
  const ColorRef back = dialog().design().backColor;
  // The four neighbours pin the ends and the thickness: left of the grey line, left of the white
  // line's start at 7, one row above and one row below.
  EXPECT_EQ(at(image, x0 + 5, y0 + 163), back);
  EXPECT_EQ(at(image, x0 + 6, y0 + 164), back);
  EXPECT_EQ(at(image, x0 + 20, y0 + 162), back);
  EXPECT_EQ(at(image, x0 + 20, y0 + 166), back);
}

TEST_F(AboutRendering, TheIconSitsInATwoPixelSunkenFrame) {
  const DialogImage image = platform::renderDialog(dialog());
  const PixelRect box = placed(image, "picIcon");
  const platform::ConstPixelView face = pixelsOf(*controlFacePicture());
  for (std::int32_t y = 0; y < face.height; ++y)
    for (std::int32_t x = 0; x < face.width; ++x)
      ASSERT_EQ(at(image, box.left + 2 + x, box.top + 2 + y), platform::colorRefOf(face.row(y)[x]))
          << x << "," << y;
  // Row 10 lies well away from the corners, where the frame's sides meet. The box is 36 pixels
  // wide, so its last column is 35.
  EXPECT_EQ(at(image, box.left, box.top + 10), platform::rgb(128, 128, 128)) << "outer shadow";
  EXPECT_EQ(at(image, box.left + 1, box.top + 10), K) << "inner shadow";
  EXPECT_EQ(at(image, box.left + box.width - 1, box.top + 10), W) << "outer light";
}

TEST_F(AboutRendering, WritesAPngThatReadsBackUnchanged) {
  const DialogImage image = platform::renderDialog(dialog());
  // The file stays in the build folder after the test, where the picture can be looked at.
  const std::string path = std::string(PIXMURA_BINARY_DIR) + "/about_box.png";
  platform::savePngImage(image.pixels.view(), path);
  EXPECT_EQ(gridOf(pixelsOf(*platform::LoadPicture(path))), gridOf(image.pixels.view()));
}

}  // namespace
}  // namespace pixmura::testing
