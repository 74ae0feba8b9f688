// The About dialog as the controls open it: one shared, modeless dialog.
#include "core/about/about_box.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/control/pixmura_control.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "platform/hosting/app_info.hpp"
#include "tests/support/about_dialog.hpp"

namespace pixmura::testing {
namespace {

using platform::DialogEvent;
using platform::DialogKey;
using platform::DialogWindow;

// Records the events of all dialogs while a test runs. The dialog object is shared by the whole
// program and outlives each test, so the fixture closes it at the end to let the next test start
// with it closed.
class AboutBox : public ::testing::Test {
 protected:
  AboutBox() {
    cookie_ = platform::observeDialogs(
        [this](DialogWindow& w, DialogEvent e) { events_.push_back({&w, e}); });
  }
  ~AboutBox() override {
    // Observation stops first because the callback holds this fixture; otherwise the Unload below
    // would still report to it during its destruction.
    platform::stopObservingDialogs(cookie_);
    if (auto* dialog = aboutDialog()) dialog->Unload();
  }

  // Valid only once About has run in this program, since before that there may be no dialog to
  // refer to.
  DialogWindow& dialog() { return *aboutDialog(); }
  std::vector<DialogEvent> eventKinds() const {
    std::vector<DialogEvent> kinds;
    for (const auto& [window, kind] : events_) kinds.push_back(kind);
    return kinds;
  }

  std::vector<std::pair<DialogWindow*, DialogEvent>> events_;

 private:
  std::uint32_t cookie_ = 0;
};

TEST_F(AboutBox, LoadSetsCaptionsFromTheBuildSettings) {
  about::About();
  ASSERT_NE(aboutDialog(), nullptr);
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_TRUE(dialog().isFront());
  EXPECT_EQ(dialog().caption(), "About " + platform::App::Title());
  EXPECT_EQ(dialog().element("lblTitle").caption, platform::App::Title());
  EXPECT_EQ(dialog().element("lblVersion").caption, "Version 1.1.0");
  const std::string description = dialog().element("lblDescription").caption;
  // The text must hold exactly one carriage return, and the site must be named after it. Searching
  // on from breakAt + 1 finds a second one if there is any.
  const auto breakAt = description.find('\r');
  ASSERT_NE(breakAt, std::string::npos);
  EXPECT_EQ(description.find('\r', breakAt + 1), std::string::npos) << "one line break";
  EXPECT_NE(description.find("pixmura.example", breakAt), std::string::npos)
      << "the distribution notice names the download site";
  ASSERT_NE(dialog().focus(), nullptr);
  EXPECT_EQ(dialog().focus()->name, "cmdOK");
}

TEST_F(AboutBox, TwiceInARowShowsOneDialogBroughtToTheFront) {
  about::About();
  DialogWindow* first = aboutDialog();
  // Taken as a baseline instead of expecting 1: earlier tests in the same program may have loaded
  // the same dialog already.
  const int loads = first->loadCount();
  // A marker that a second load would overwrite with the version line, so its survival shows that
  // the dialog was only raised.
  first->element("lblVersion").caption = "changed while open";
  about::About();
  EXPECT_EQ(aboutDialog(), first);
  EXPECT_EQ(first->loadCount(), loads) << "Form_Load does not run on a bring-to-front";
  EXPECT_EQ(first->element("lblVersion").caption, "changed while open");
  EXPECT_EQ(eventKinds(), (std::vector{DialogEvent::Shown, DialogEvent::BroughtToFront}));
  EXPECT_EQ(platform::openDialogs(), std::vector<DialogWindow*>{first});
}

TEST_F(AboutBox, TwoControlsShareTheDialog) {
  PixmuraControl one, two;
  one.About();
  DialogWindow* fromOne = aboutDialog();
  two.About();
  EXPECT_EQ(aboutDialog(), fromOne);
  EXPECT_EQ(platform::openDialogs().size(), 1u);
  // Closes the dialog, so the next About has to open it again. The pointer must stay the same,
  // because the window closes but its object is kept.
  dialog().pressKey(DialogKey::Enter);
  two.About();
  EXPECT_EQ(aboutDialog(), fromOne);
  EXPECT_TRUE(fromOne->isOpen());
  for (const auto& [window, kind] : events_) EXPECT_EQ(window, fromOne);
}

TEST_F(AboutBox, CloseThenReopenComputesTheCaptionsAnew) {
  about::About();
  const std::string description = dialog().element("lblDescription").caption;
  const int loads = dialog().loadCount();
  // Spoils the captions while the dialog is open, so the values seen after reopening can only come
  // from a new load.
  dialog().setCaption("stale");
  dialog().element("lblTitle").caption = "stale";
  dialog().element("lblVersion").caption = "stale";
  dialog().click("cmdOK");
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_TRUE(platform::openDialogs().empty());

  about::About();
  EXPECT_EQ(dialog().loadCount(), loads + 1);
  EXPECT_EQ(dialog().caption(), "About " + platform::App::Title());
  EXPECT_EQ(dialog().element("lblTitle").caption, platform::App::Title());
  EXPECT_EQ(dialog().element("lblVersion").caption, "Version 1.1.0");
  EXPECT_EQ(dialog().element("lblDescription").caption, description)
      << "the notice is added to the design-time text, not to the last load's";
  EXPECT_EQ(dialog().focus()->name, "cmdOK");
}

// OK by mouse, Enter, Escape, and the window's close box all close it.
TEST_F(AboutBox, EveryWayOfClosingUnloadsIt) {
  // The cases that press Tab first show that Enter and Escape close the dialog even when the focus
  // has left the button.
  const std::vector<std::pair<const char*, std::function<void(DialogWindow&)>>> ways = {
      {"mouse", [](DialogWindow& d) { d.click("cmdOK"); }},
      {"Enter", [](DialogWindow& d) { d.pressKey(DialogKey::Enter); }},
      {"Escape", [](DialogWindow& d) { d.pressKey(DialogKey::Escape); }},
      {"Enter with the focus moved on", [](DialogWindow& d) {
         d.pressKey(DialogKey::Tab);
         d.pressKey(DialogKey::Enter);
       }},
      {"Escape with the focus moved on", [](DialogWindow& d) {
         d.pressKey(DialogKey::Tab);
         d.pressKey(DialogKey::Escape);
       }},
      {"close box", [](DialogWindow& d) { d.requestClose(); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    // The observer runs through the whole loop. Without clearing, the second way of closing would
    // see four events instead of its own two.
    events_.clear();
    about::About();
    close(dialog());
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(eventKinds(), (std::vector{DialogEvent::Shown, DialogEvent::Closed}));
  }
}

TEST_F(AboutBox, OpeningAndClosingLeavesTheControlAlone) {
  PixmuraControl control;
  control.SpriteOrder(ocOrderByNumber);
  // Read before the dialog opens, so the comparison at the end is with the control's own earlier
  // value and not with a fixed number.
  const auto bitmapMax = control.state().BitmapMax;
  control.About();
  dialog().pressKey(DialogKey::Escape);
  EXPECT_EQ(control.SpriteOrder(), ocOrderByNumber);
  EXPECT_EQ(control.state().BitmapMax, bitmapMax);
}

// What a host draws where the control's own dialog is out of its reach.
TEST_F(AboutBox, ALoadedCopyHasTheCaptionsOfALoadAndOpensNothing) {
  about::About();
  const auto copy = loadedAboutBox();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), aboutDialog());
  EXPECT_FALSE(copy->isOpen());
  ASSERT_NE(copy->focus(), nullptr);
  EXPECT_EQ(copy->focus()->name, "cmdOK");
  EXPECT_EQ(copy->caption(), dialog().caption());
  // With equal counts, looking up each of the dialog's elements by name in the copy also rules out
  // extra ones there. The count is asserted first because the loop alone would not notice them.
  ASSERT_EQ(copy->elements().size(), dialog().elements().size());
  for (const auto& e : dialog().elements())
    EXPECT_EQ(copy->element(e.name).caption, e.caption) << e.name;
  EXPECT_EQ(platform::openDialogs(), std::vector<DialogWindow*>{aboutDialog()});
  // The single event belongs to the About call above; loading the copy must add none.
  EXPECT_EQ(eventKinds(), std::vector{DialogEvent::Shown}) << "the copy is never shown";
}

// The parts are printed without padding and are not limited to one digit: 305 stays 305, and a
// zero is still written.
TEST(AboutVersionLine, PlainDecimalNumbers) {
  EXPECT_EQ(about::versionLine(1, 1, 0), "Version 1.1.0");
  EXPECT_EQ(about::versionLine(1, 1, 12), "Version 1.1.12");
  EXPECT_EQ(about::versionLine(10, 0, 305), "Version 10.0.305");
}

}  // namespace
}  // namespace pixmura::testing
