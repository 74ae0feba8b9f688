/*
 * Supplies the About dialog's layout and the handlers that act on it. The design holds the fixed
 * texts and leaves title and version blank; the load handler fills those in, finding elements by
 * the names given here, so a renamed element must be renamed in both places.
 */
#include "core/about/about_form.hpp"

#include "core/about/about_box.hpp"
#include "core/state/control_face.hpp"
#include "platform/hosting/app_info.hpp"

namespace pixmura::about {
namespace {

using platform::DialogElement;
using platform::DialogElementKind;

constexpr const char* kDescription =
    "Pixmura lets your project use pictures and sprites. Its built-in converter makes the "
    "sprites to use with it.";
// Not part of the design: Form_Load appends it to the description.
constexpr const char* kDistributionNotice =
    "Pixmura is free and can be downloaded with its help files from pixmura.example. You may "
    "copy and pass it on only free of charge.";
constexpr const char* kRightsNotice = "\xC2\xA9 2026 The Pixmura developers";

constexpr platform::ColorRef kEtchShadow = 0x808080;

DialogElement label(const char* name, platform::TwipRect bounds, int tabIndex,
                    const char* caption = "") {
  DialogElement e;
  e.name = name;
  e.kind = DialogElementKind::Label;
  e.bounds = bounds;
  e.tabIndex = tabIndex;
  e.caption = caption;
  return e;
}

DialogElement line(const char* name, platform::TwipPoint from, platform::TwipPoint to,
                   platform::ColorRef color, int width) {
  DialogElement e;
  e.name = name;
  e.kind = DialogElementKind::Line;
  e.from = from;
  e.to = to;
  e.foreColor = color;
  e.lineWidth = width;
  return e;
}

DialogElement iconBox() {
  DialogElement e;
  e.name = "picIcon";
  e.kind = DialogElementKind::Picture;
  e.bounds = {240, 240, 540, 540};
  e.tabIndex = 1;
  e.tabStop = true;
  e.picture = controlFacePicture();
  e.sunkenFrame = 2;
  return e;
}

// Being both default and cancel button lets Enter and Escape reach the same click handler as the
// mouse.
DialogElement okButton() {
  DialogElement e;
  e.name = "cmdOK";
  e.kind = DialogElementKind::CommandButton;
  e.bounds = {4245, 2625, 1260, 345};
  e.tabIndex = 0;
  e.tabStop = true;
  e.caption = "OK";
  e.isDefault = true;
  e.isCancel = true;
  return e;
}

}  // namespace

platform::DialogDesign aboutDesign() {
  platform::DialogDesign d;
  d.name = "frmAbout";
  d.clientWidth = 5730;
  d.clientHeight = 3015;
  d.border = platform::DialogBorder::FixedDialog;
  d.minButton = false;
  d.maxButton = false;
  d.icon = {32, 32, nullptr};
  // Positions are in twips within the 5730 by 3015 client area. The description ends at 960 + 1410
  // = 2370, just above the lines at 2445 and 2460, so a longer text has little room to grow. The
  // grey line and the white one 15 twips below it together look like an etched groove.
  d.elements = {
      iconBox(),
      label("lblTitle", {960, 240, 3885, 240}, 3),
      label("lblVersion", {960, 600, 3885, 225}, 4),
      label("lblDescription", {960, 960, 3885, 1410}, 2, kDescription),
      label("Label1", {960, 2640, 3015, 255}, 5, kRightsNotice),
      okButton(),
      line("Line1(1)", {90, 2445}, {5654, 2445}, kEtchShadow, 1),
      line("Line1(0)", {105, 2460}, {5654, 2460}, platform::kWhite, 2),
  };
  return d;
}

void Form_Load(platform::DialogWindow& frmAbout) {
  namespace App = platform::App;
  frmAbout.setCaption("About " + App::Title());
  frmAbout.element("lblVersion").caption = versionLine(App::Major(), App::Minor(), App::Revision());
  frmAbout.element("lblTitle").caption = App::Title();
  auto& description = frmAbout.element("lblDescription");
  // Appending relies on the caption still being the design's text when the load handler starts;
  // the carriage return puts the notice on a new line.
  description.caption += '\r';
  description.caption += kDistributionNotice;
}

// Unloading closes the window but leaves the DialogWindow object with its owner, so About can show
// the same instance again.
void cmdOK_Click(platform::DialogWindow& frmAbout) { frmAbout.Unload(); }

}  // namespace pixmura::about
