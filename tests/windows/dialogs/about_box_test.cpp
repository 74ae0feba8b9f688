// The About box as a real window: one shared modeless dialog with the layout,
// captions and keys of the portable one.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/about/about_box.hpp"
#include "core/about/about_form.hpp"
#include "core/state/control_face.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/dialogs/win32/native_dialogs.hpp"
#include "platform/hosting/app_info.hpp"
#include "tests/windows/dialogs/window_testing.hpp"

namespace pixmura::testing {
namespace {

using platform::ColorRef;
using platform::DialogEvent;
using platform::DialogWindow;

// Sets the scale to 15 twips per pixel, so that pixel positions are fixed, and records the events
// of the dialog named frmAbout, leaving others out. The observer writes to this object, so the
// destructor unloads the dialog while it still listens, then stops it and restores the scale. The
// window helpers dereference about, so a test must open the dialog before using them.
class AboutBox : public ::testing::Test {
 protected:
  AboutBox() {
    platform::Screen::setTwipsPerPixel(15, 15);
    cookie_ = platform::observeDialogs([this](DialogWindow& w, DialogEvent e) {
      if (w.design().name != "frmAbout") return;
      about = &w;
      events.push_back(e);
    });
  }
  ~AboutBox() override {
    if (about) about->Unload();
    platform::stopObservingDialogs(cookie_);
    platform::Screen::setTwipsPerPixel(screenAcross_, screenDown_);
    pumpMessages();
  }

  HWND window() const { return platform::windowOf(*about); }
  HWND control(const char* name) const { return controlOf(*about, name); }

  DialogWindow* about = nullptr;
  std::vector<DialogEvent> events;

 private:
  std::uint32_t cookie_ = 0;
  // Member initializers run before the constructor's body, so these hold the scale from before it
  // is set to 15.
  float screenAcross_ = platform::Screen::TwipsPerPixelX();
  float screenDown_ = platform::Screen::TwipsPerPixelY();
};

TEST_F(AboutBox, OpensAWindowWithTheLoadedCaptions) {
  about::About();
  ASSERT_NE(about, nullptr);
  HWND w = window();
  ASSERT_NE(w, nullptr);
  // "#32770" is the window class of the system's dialogs.
  EXPECT_EQ(classOf(w), "#32770");
  EXPECT_EQ(textOf(w), "About " + platform::App::Title());
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  EXPECT_EQ(GetForegroundWindow(), w);
  EXPECT_EQ(textOf(control("lblTitle")), platform::App::Title());
  EXPECT_EQ(textOf(control("lblVersion")),
            about::versionLine(platform::App::Major(), platform::App::Minor(), platform::App::Revision()));
  EXPECT_EQ(textOf(control("lblDescription")), about->element("lblDescription").caption);
  // A carriage return in the text shows that the description's line breaks reached the label.
  EXPECT_NE(textOf(control("lblDescription")).find('\r'), std::string::npos);
  EXPECT_EQ(textOf(control("Label1")), about->element("Label1").caption);
  EXPECT_EQ(textOf(control("cmdOK")), "OK");
  EXPECT_EQ(GetFocus(), control("cmdOK"));
  // The low word of the answer is the identifier of the default button, the one Enter presses.
  EXPECT_EQ(LOWORD(SendMessageW(w, DM_GETDEFID, 0, 0)), GetDlgCtrlID(control("cmdOK")));
}

// At 15 twips per pixel, as the layout gives the pixels.
TEST_F(AboutBox, ElementsSitWhereTheLayoutPutsThemInTabOrder) {
  struct Place {
    const char* name;
    RECT at;
  };
  // Listed in tab order, which is the children's z-order, so the loop below checks order and
  // position together. Right and bottom are exclusive: cmdOK is 367 - 283 = 84 pixels wide and 198
  // - 175 = 23 high.
  const Place places[] = {
      {"cmdOK", {283, 175, 367, 198}},         {"picIcon", {16, 16, 52, 52}},
      {"lblDescription", {64, 64, 323, 158}}, {"lblTitle", {64, 16, 323, 32}},
      {"lblVersion", {64, 40, 323, 55}},      {"Label1", {64, 176, 265, 193}},
  };
  about::About();
  RECT client;
  GetClientRect(window(), &client);
  EXPECT_EQ(client.right, 382);
  EXPECT_EQ(client.bottom, 201);
  const std::vector<HWND> children = childrenInZOrder(window());
  ASSERT_EQ(children.size(), std::size(places));
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(places[i].name);
    EXPECT_EQ(children[i], control(places[i].name));
    const RECT at = placeOf(children[i]);
    EXPECT_EQ(at.left, places[i].at.left);
    EXPECT_EQ(at.top, places[i].at.top);
    EXPECT_EQ(at.right, places[i].at.right);
    EXPECT_EQ(at.bottom, places[i].at.bottom);
  }
  RECT icon;
  GetClientRect(control("picIcon"), &icon);
  EXPECT_EQ(icon.right, kFaceSize) << "the box takes the picture's size inside its frame";
  EXPECT_EQ(icon.bottom, kFaceSize);
}

// Wrapped by the window system in the dialog font, every text fits its label.
TEST_F(AboutBox, TextsFitTheirLabels) {
  about::About();
  // A memory context is enough, as the text is only measured.
  HDC dc = CreateCompatibleDC(nullptr);
  for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "Label1"}) {
    SCOPED_TRACE(name);
    HWND label = control(name);
    RECT box;
    GetClientRect(label, &box);
    // A new context starts with a default font, so the label's own is selected to measure with;
    // the earlier object goes back before the context is deleted.
    HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    std::wstring text(256, L'\0');
    // Cuts the buffer to the characters copied, so the terminating null is not counted as text.
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    RECT needed = box;
    // DT_CALCRECT draws nothing: it wraps at the given width and sets the bottom to the height
    // needed. The right edge passes the box only if a single word is too wide.
    DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, before);
    EXPECT_LE(needed.right, box.right);
    EXPECT_LE(needed.bottom, box.bottom);
  }
  DeleteDC(dc);
}

TEST_F(AboutBox, TheIconBoxShowsTheControlsFace) {
  about::About();
  platform::Surface face;
  face.assign(controlFacePicture());
  // The face is drawn separately into a surface and compared pixel by pixel; its words are
  // converted first, since a ColorRef has red in the low byte.
  const Printed box = print(control("picIcon"), WM_PRINTCLIENT, PRF_CLIENT, kFaceSize, kFaceSize);
  for (std::int32_t y = 0; y < kFaceSize; ++y)
    for (std::int32_t x = 0; x < kFaceSize; ++x)
      ASSERT_EQ(box.at(x, y), platform::colorRefOf(face.pixels().row(y)[x])) << "at " << x << ", " << y;
}

// The grey line one pixel wide, the white one two pixels wide one pixel below
// and right of it, on the dialog's back colour.
TEST_F(AboutBox, TheEtchedSeparator) {
  about::About();
  // Without PRF_CHILDREN the controls are left out, so only the back colour and the lines are
  // expected.
  const Printed client = print(window(), WM_PRINT, PRF_ERASEBKGND | PRF_CLIENT, 382, 201);
  const ColorRef back = about->design().backColor;
  for (std::int32_t y = 0; y < 201; ++y)
    for (std::int32_t x = 0; x < 382; ++x) {
      ColorRef expected = back;
      if (y == 163 && x >= 6 && x <= 376) expected = 0x808080;
      if ((y == 164 || y == 165) && x >= 7 && x <= 377) expected = platform::kWhite;
      ASSERT_EQ(client.at(x, y), expected) << "at " << x << ", " << y;
    }
}

TEST_F(AboutBox, AgainWhileOpenBringsTheOneWindowToTheFront) {
  about::About();
  HWND first = window();
  const int loads = about->loadCount();
  // Another window has to take the foreground first, or the second About could pass without doing
  // anything.
  HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(other);
  ASSERT_EQ(GetForegroundWindow(), other);
  about::About();
  EXPECT_EQ(window(), first);
  EXPECT_EQ(GetForegroundWindow(), first);
  DestroyWindow(other);
  EXPECT_EQ(about->loadCount(), loads) << "no second load";
  EXPECT_EQ(events, (std::vector{DialogEvent::Shown, DialogEvent::BroughtToFront}));
}

// OK by mouse, Enter and Escape wherever the focus is, and the close box: the
// window closes, and the next About loads a new one.
TEST_F(AboutBox, EveryWayOfClosingUnloadsIt) {
  // The returned function keeps its own copy of the keys, because the parameter is gone by the
  // time it is called. It ignores the window, as keys go to whatever has the focus.
  const auto keys = [](std::vector<UINT> pressed) {
    return [pressed](HWND) {
      for (UINT key : pressed) pressKey(key);
    };
  };
  const std::vector<std::pair<const char*, std::function<void(HWND)>>> ways = {
      {"Enter", keys({VK_RETURN})},
      {"Escape", keys({VK_ESCAPE})},
      {"Space", keys({VK_SPACE})},
      {"Enter with the focus on the icon", keys({VK_TAB, VK_RETURN})},
      {"Escape with the focus on the icon", keys({VK_TAB, VK_ESCAPE})},
      {"a click on OK", [this](HWND) {
         SendMessageW(control("cmdOK"), BM_CLICK, 0, 0);
         pumpMessages();
       }},
      {"the close box", [](HWND w) {
         // The close message is posted, so it takes effect only when the messages are pumped.
         PostMessageW(w, WM_CLOSE, 0, 0);
         pumpMessages();
       }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    // The Unload that ends the round before leaves events behind, and the comparison below expects
    // exactly this round's two.
    events.clear();
    about::About();
    // Kept while the dialog is open, so that IsWindow can be asked about this very window after
    // closing.
    HWND w = window();
    ASSERT_NE(w, nullptr);
    const int loads = about->loadCount();
    close(w);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(about->isOpen());
    EXPECT_EQ(events, (std::vector{DialogEvent::Shown, DialogEvent::Closed}));
    about::About();
    // The count was read with the dialog open, so a rise of one means the second About loaded it
    // afresh.
    EXPECT_EQ(about->loadCount(), loads + 1);
    EXPECT_EQ(textOf(window()), "About " + platform::App::Title());
    // The next way must start with the dialog closed; otherwise About would only bring it to the
    // front and no Shown would be recorded.
    about->Unload();
  }
}

}  // namespace
}  // namespace pixmura::testing
