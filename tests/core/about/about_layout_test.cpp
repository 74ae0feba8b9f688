// frmAbout's design: every element where the layout puts it, and the texts fit.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/about/about_box.hpp"
#include "core/about/about_form.hpp"
#include "core/state/control_face.hpp"
#include "platform/dialogs/posix/dialog_font.hpp"
#include "platform/dialogs/posix/dialog_render.hpp"
#include "tests/support/about_dialog.hpp"

namespace pixmura::testing {
namespace {

using platform::DialogElementKind;

// Compares the About dialog's design with a table of expected places given in twips, then measures
// its texts against their labels. The first three tests build their own DialogWindow from
// about::aboutDesign() and never show it, so they see the design alone. The last one opens the
// shared dialog through about::About(), reads it through aboutDialog(), and has to unload it at
// the end.
struct Placed {
  const char* name;
  DialogElementKind kind;
  float left, top, width, height;
  int tabIndex;
};

// The two separator lines are left out because they are placed by end points instead of bounds;
// EtchedSeparator checks them.
const Placed kLayout[] = {
    {"picIcon", DialogElementKind::Picture, 240, 240, 540, 540, 1},
    {"lblTitle", DialogElementKind::Label, 960, 240, 3885, 240, 3},
    {"lblVersion", DialogElementKind::Label, 960, 600, 3885, 225, 4},
    {"lblDescription", DialogElementKind::Label, 960, 960, 3885, 1410, 2},
    {"Label1", DialogElementKind::Label, 960, 2640, 3015, 255, 5},
    {"cmdOK", DialogElementKind::CommandButton, 4245, 2625, 1260, 345, 0},
};

TEST(AboutLayout, ElementsSitWhereTheDesignPutsThem) {
  const platform::DialogDesign d = about::aboutDesign();
  EXPECT_EQ(d.name, "frmAbout");
  EXPECT_EQ(d.clientWidth, 5730);
  EXPECT_EQ(d.clientHeight, 3015);
  EXPECT_EQ(d.border, platform::DialogBorder::FixedDialog);
  EXPECT_FALSE(d.minButton);
  EXPECT_FALSE(d.maxButton);
  EXPECT_EQ(d.icon.width, 32);
  EXPECT_EQ(d.icon.height, 32);
  EXPECT_EQ(d.icon.image, nullptr) << "a blank, fully transparent window icon";
  // The 2 stands for Line1(0) and Line1(1), so an element added to the design fails here even when
  // every table entry still matches.
  ASSERT_EQ(d.elements.size(), std::size(kLayout) + 2);

  const platform::DialogWindow window(d);
  for (const Placed& p : kLayout) {
    SCOPED_TRACE(p.name);
    const auto& e = window.element(p.name);
    EXPECT_EQ(e.kind, p.kind);
    EXPECT_EQ(e.bounds.left, p.left);
    EXPECT_EQ(e.bounds.top, p.top);
    EXPECT_EQ(e.bounds.width, p.width);
    EXPECT_EQ(e.bounds.height, p.height);
    EXPECT_EQ(e.tabIndex, p.tabIndex);
  }
  // Ends the test before front() is called on an empty list, which would be undefined.
  ASSERT_FALSE(window.tabOrder().empty());
  EXPECT_EQ(window.tabOrder().front()->name, "cmdOK");
}

TEST(AboutLayout, OkIsDefaultAndCancelAndTheIconIsTheControlsFace) {
  const platform::DialogWindow window(about::aboutDesign());
  const auto& ok = window.element("cmdOK");
  EXPECT_EQ(ok.caption, "OK");
  EXPECT_TRUE(ok.isDefault);
  EXPECT_TRUE(ok.isCancel);
  const auto& icon = window.element("picIcon");
  EXPECT_EQ(icon.picture, controlFacePicture());
  EXPECT_EQ(icon.sunkenFrame, 2);
  // The box takes the picture's size: 32 pixels and the frame on both sides.
  const auto box = platform::pixelRectOf(icon.bounds);
  // At 15 twips per pixel the box's 540 twips are 36 pixels, which is 32 + 2 * 2.
  EXPECT_EQ(box.width, icon.picture->width() + 2 * icon.sunkenFrame);
  EXPECT_EQ(box.height, icon.picture->height() + 2 * icon.sunkenFrame);
}

TEST(AboutLayout, EtchedSeparator) {
  const platform::DialogWindow window(about::aboutDesign());
  const auto& shadow = window.element("Line1(1)");
  EXPECT_EQ(shadow.kind, DialogElementKind::Line);
  EXPECT_EQ(shadow.from.x, 90);
  EXPECT_EQ(shadow.from.y, 2445);
  EXPECT_EQ(shadow.to.x, 5654);
  EXPECT_EQ(shadow.to.y, 2445);
  EXPECT_EQ(shadow.foreColor, 0x808080u);
  EXPECT_EQ(shadow.lineWidth, 1);
  const auto& light = window.element("Line1(0)");
  EXPECT_EQ(light.from.x, 105);
  EXPECT_EQ(light.from.y, 2460);
  EXPECT_EQ(light.to.x, 5654);
  EXPECT_EQ(light.to.y, 2460);
  EXPECT_EQ(light.foreColor, platform::kWhite);
  EXPECT_EQ(light.lineWidth, 2);
}

// Wrapped to its label's width, every text fits its label's height.
TEST(AboutLayout, LoadedTextsFitTheirLabels) {
  about::About();
  const platform::DialogWindow& dialog = *aboutDialog();
  const auto font = platform::DialogFont::standard();
  for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "Label1"}) {
    SCOPED_TRACE(name);
    const auto& e = dialog.element(name);
    const auto box = platform::pixelRectOf(e.bounds);
    const auto lines = platform::wrapText(font, e.caption, box.width);
    // The last line counts only down to its baseline, so its descenders may hang below the box.
    // The subtraction can't wrap below zero, because wrapText returns one line even for an empty
    // text.
    EXPECT_LE(static_cast<int>(lines.size() - 1) * font.lineHeight() + font.ascender(), box.height)
        << lines.size() << " lines";
    // A word wider than the limit is left whole by wrapText, so a wrapped line can still be too
    // wide.
    for (const auto& line : lines) EXPECT_LE(font.width(line), box.width) << line;
  }
  // The checks in the loop don't return on failure, so the dialog is unloaded even when a text
  // doesn't fit.
  aboutDialog()->Unload();
}

}  // namespace
}  // namespace pixmura::testing
