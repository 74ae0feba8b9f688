// The portable dialog host: a model that a host presents and feeds input to.
#include "pixmura/platform/dialogs/dialog_window.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dialogs/posix/dialog_font.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

using platform::DialogElement;
using platform::DialogElementKind;
using platform::DialogEvent;
using platform::DialogKey;
using platform::DialogWindow;

// Drives DialogWindow the way a host does, with shows, keys, clicks and focus moves, and checks
// the state it keeps. Most tests use the dialog of twoButtons() and collect clicks through Clicks
// or load and show events in local vectors. The list of open dialogs and the observers are shared
// by all windows, so a test that observes stops doing so before the vector its callback writes to
// is gone.
DialogElement button(const char* name, int tabIndex, bool isDefault, bool isCancel) {
  DialogElement e;
  e.name = name;
  e.kind = DialogElementKind::CommandButton;
  e.tabIndex = tabIndex;
  e.tabStop = true;
  e.isDefault = isDefault;
  e.isCancel = isCancel;
  return e;
}

platform::DialogDesign twoButtons(const char* name) {
  platform::DialogDesign d;
  d.name = name;
  d.caption = name;
  // The label has the lowest tab index but isn't made a tab stop, and cmdCancel is listed before
  // cmdYes. Focus that starts on cmdYes therefore follows neither the lowest index nor the order
  // of the list.
  DialogElement label;
  label.name = "lblNote";
  label.tabIndex = 0;
  d.elements = {label, button("cmdCancel", 2, false, true), button("cmdYes", 1, true, false)};
  return d;
}

struct Clicks {
  std::vector<std::string> seen;
  // The handlers keep a pointer to this object, so it must stay alive and in place for as long as
  // the window can be clicked.
  void attach(DialogWindow& w) {
    for (const char* name : {"cmdYes", "cmdCancel"})
      w.onClick(name, [this, name](DialogWindow&) { seen.emplace_back(name); });
  }
};

TEST(DialogWindow, FocusFollowsTheTabOrderOfTabStopsOnly) {
  DialogWindow w(twoButtons("frmA"));
  w.Show();
  ASSERT_NE(w.focus(), nullptr);
  EXPECT_EQ(w.focus()->name, "cmdYes");
  w.pressKey(DialogKey::Tab);
  EXPECT_EQ(w.focus()->name, "cmdCancel");
  // From index 2 the focus goes back to 1 and passes over the label at 0.
  w.pressKey(DialogKey::Tab);
  EXPECT_EQ(w.focus()->name, "cmdYes") << "Tab wraps round";
}

TEST(DialogWindow, KeysClickTheButtonTheyBelongTo) {
  struct Case {
    std::vector<DialogKey> keys;
    std::vector<std::string> clicked;
  };
  const Case cases[] = {
      {{DialogKey::Enter}, {"cmdYes"}},
      {{DialogKey::Escape}, {"cmdCancel"}},
      {{DialogKey::Space}, {"cmdYes"}},
      // Enter clicks the focused button when the focus is on one.
      {{DialogKey::Tab, DialogKey::Enter}, {"cmdCancel"}},
      {{DialogKey::Tab, DialogKey::Escape}, {"cmdCancel"}},
  };
  for (const Case& c : cases) {
    // A new window for each case, so the focus starts on cmdYes again and no click is carried
    // over.
    DialogWindow w(twoButtons("frmA"));
    Clicks clicks;
    clicks.attach(w);
    w.Show();
    for (DialogKey k : c.keys) w.pressKey(k);
    EXPECT_EQ(clicks.seen, c.clicked);
  }
}

TEST(DialogWindow, TheUserPutsTheFocusOnTabStopsOnly) {
  DialogWindow w(twoButtons("frmA"));
  Clicks clicks;
  clicks.attach(w);
  w.Show();
  w.focusOn("cmdCancel");
  EXPECT_EQ(w.focus()->name, "cmdCancel");
  // A known element that can't take the focus is ignored quietly, while the unknown name further
  // down raises error 5.
  w.focusOn("lblNote");
  EXPECT_EQ(w.focus()->name, "cmdCancel") << "a label takes no focus";
  w.pressKey(DialogKey::Enter);
  EXPECT_EQ(clicks.seen, std::vector<std::string>{"cmdCancel"});
  EXPECT_TRUE(raises([&] { w.focusOn("cmdNone"); }, {5, "Invalid procedure call or argument"}));
  w.Unload();
  // cmdYes is a tab stop, so it is the closed state alone that makes this call do nothing.
  w.focusOn("cmdYes");
  EXPECT_EQ(w.focus(), nullptr) << "a closed dialog has no focus to move";
}

TEST(DialogWindow, ClosedWindowsTakeNoInput) {
  DialogWindow w(twoButtons("frmA"));
  Clicks clicks;
  clicks.attach(w);
  // The window was never shown, so neither the key nor the click reaches a handler.
  w.pressKey(DialogKey::Enter);
  w.click("cmdYes");
  EXPECT_TRUE(clicks.seen.empty());
  // The name is checked even while the window is closed: a known button is ignored, an unknown one
  // is still an error.
  EXPECT_TRUE(raises([&] { w.click("cmdNone"); }, {5, "Invalid procedure call or argument"}));
}

TEST(DialogWindow, OpenDialogsAreKeptFrontFirstAndObserversSeeEveryChange) {
  std::vector<std::pair<std::string, DialogEvent>> seen;
  const auto cookie = platform::observeDialogs(
      [&](DialogWindow& w, DialogEvent e) { seen.emplace_back(w.design().name, e); });
  DialogWindow a(twoButtons("frmA")), b(twoButtons("frmB"));
  a.Show();
  b.Show();
  EXPECT_EQ(platform::openDialogs(), (std::vector<DialogWindow*>{&b, &a}));
  EXPECT_TRUE(b.isFront());
  EXPECT_FALSE(a.isFront());
  // Showing a dialog that is already open moves it to the front, and observers get BroughtToFront
  // instead of a second Shown.
  a.Show();
  EXPECT_TRUE(a.isFront());
  b.activate();
  EXPECT_TRUE(b.isFront());
  b.requestClose();
  EXPECT_EQ(platform::openDialogs(), std::vector<DialogWindow*>{&a});
  // Observing ends here, so the closing of frmA below isn't recorded.
  platform::stopObservingDialogs(cookie);
  a.Unload();
  EXPECT_TRUE(platform::openDialogs().empty());
  using E = DialogEvent;
  // Four entries for six calls: activate() moved frmB to the front without an event, and frmA
  // closed after the observer was removed.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, DialogEvent>>{
                      {"frmA", E::Shown}, {"frmB", E::Shown}, {"frmA", E::BroughtToFront},
                      {"frmB", E::Closed}}));
}

TEST(DialogWindow, EveryLoadStartsFromTheDesign) {
  DialogWindow w(twoButtons("frmA"));
  std::vector<std::string> captionsAtLoad;
  w.onLoad([&](DialogWindow& d) {
    captionsAtLoad.push_back(d.element("lblNote").caption);
    // The change is made to the loaded element. If a load kept it, the second load would start
    // from "x" and end with "xx".
    d.element("lblNote").caption += "x";
  });
  w.Show();
  // The dialog is still open, so this runs no load; three calls of Show make only two loads.
  w.Show();
  w.Unload();
  w.Show();
  EXPECT_EQ(captionsAtLoad, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(w.element("lblNote").caption, "x");
  EXPECT_EQ(w.loadCount(), 2);
  w.Unload();
}

TEST(DialogWindow, LoadWithoutShowingRunsTheLoadAndFocusesButStaysClosed) {
  std::vector<std::string> seen;
  const auto cookie =
      platform::observeDialogs([&](DialogWindow& w, DialogEvent) { seen.push_back(w.design().name); });
  DialogWindow w(twoButtons("frmA"));
  w.onLoad([](DialogWindow& d) { d.element("lblNote").caption += "x"; });
  w.load();
  // load() runs the handler and sets the focus, but the window joins no list and no observer is
  // told.
  EXPECT_FALSE(w.isOpen());
  EXPECT_EQ(w.loadCount(), 1);
  EXPECT_EQ(w.element("lblNote").caption, "x");
  ASSERT_NE(w.focus(), nullptr);
  EXPECT_EQ(w.focus()->name, "cmdYes");
  EXPECT_TRUE(platform::openDialogs().empty());
  EXPECT_TRUE(seen.empty()) << "nothing is shown";
  w.Show();
  w.pressKey(DialogKey::Tab);
  w.load();
  // The first load() counts 1 and Show() loads the closed dialog again for 2; the load() on the
  // open dialog adds nothing.
  EXPECT_EQ(w.loadCount(), 2) << "an open dialog is not loaded again";
  // Tab had moved the focus here; another load would have put it back on cmdYes.
  EXPECT_EQ(w.focus()->name, "cmdCancel");
  platform::stopObservingDialogs(cookie);
  w.Unload();
}

TEST(DialogFont, WrapsAtWordsAndBreaksAtCarriageReturnsAndLineFeeds) {
  const auto font = platform::DialogFont::standard();
  // The limit is the exact width of two words, so a line as wide as the limit still fits.
  const int wide = font.width("alpha beta");
  EXPECT_EQ(platform::wrapText(font, "alpha beta gamma", wide),
            (std::vector<std::string>{"alpha beta", "gamma"}));
  // A carriage return followed by a line feed is one break, so no empty line appears between
  // "three" and "four".
  EXPECT_EQ(platform::wrapText(font, "one\rtwo\nthree\r\nfour", 1000),
            (std::vector<std::string>{"one", "two", "three", "four"}));
  // A word wider than the limit gets a line of its own and isn't split.
  EXPECT_EQ(platform::wrapText(font, "unbreakable words", 3),
            (std::vector<std::string>{"unbreakable", "words"}));
  // There is at least one line even for an empty text, which lets callers subtract one from the
  // count.
  EXPECT_EQ(platform::wrapText(font, "", 50), std::vector<std::string>{""});
  EXPECT_GT(font.width("\xC2\xA9"), 0) << "UTF-8 text is decoded";
  EXPECT_GT(font.lineHeight(), font.ascender() / 2);
}

}  // namespace
}  // namespace pixmura::testing
