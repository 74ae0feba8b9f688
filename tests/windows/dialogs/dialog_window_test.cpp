// The dialog model as a real modeless Win32 dialog: its windows, their places in
// pixels, its font and colours, and the user's input through the window system.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/dialogs/win32/native_dialogs.hpp"
#include "platform/pictures/win32/dib_format.hpp"
#include "tests/windows/dialogs/window_testing.hpp"

namespace pixmura::testing {
namespace {

using platform::ColorRef;
using platform::DialogElement;
using platform::DialogElementKind;
using platform::DialogEvent;
using platform::DialogWindow;
using platform::rgb;

constexpr ColorRef kBack = rgb(192, 192, 192);
constexpr ColorRef kNoteColor = rgb(0, 0, 128);

// Fills in the fields that the elements of the test design share; bounds are in twips, given as
// left, top, width and height.
DialogElement element(const char* name, DialogElementKind kind, platform::TwipRect bounds, int tabIndex,
                      const char* caption = "") {
  DialogElement e;
  e.name = name;
  e.kind = kind;
  e.bounds = bounds;
  e.tabIndex = tabIndex;
  // Labels are passed over by Tab; the other kinds can take the focus.
  e.tabStop = kind != DialogElementKind::Label;
  e.caption = caption;
  return e;
}

// 4 x 3 pixels, each its own colour.
ColorRef smallPictureColor(std::int32_t x, std::int32_t y) {
  // Red runs from 20 to 140 across and green from 30 to 150 down, so nothing overflows a byte, and
  // a mirrored picture or swapped channels would change the colours.
  return rgb(static_cast<std::uint8_t>(40 * x + 20), static_cast<std::uint8_t>(60 * y + 30), 200);
}

platform::PictureRef smallPicture() {
  platform::Surface surface(4, 3);
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 4; ++x) surface.pixels().row(y)[x] = platform::pixelWordOf(smallPictureColor(x, y));
  return platform::imageOf(surface);
}

// Listed out of tab order, so that the windows' order is the tab order's doing.
platform::DialogDesign smallDesign() {
  // Every measure is a multiple of 15 twips, so at 15 twips per pixel the places come out exact:
  // 3000 by 1500 twips make a client area of 200 by 100 pixels.
  platform::DialogDesign d;
  d.name = "frmSmall";
  d.caption = "Small dialog";
  d.clientWidth = 3000;
  d.clientHeight = 1500;
  d.backColor = kBack;
  // The carriage return and the ampersand are there for the caption test, which expects the line
  // break kept and the ampersand doubled in the window text.
  auto note = element("lblNote", DialogElementKind::Label, {150, 150, 1500, 450}, 2,
                      "First line\rsecond & last");
  note.foreColor = kNoteColor;
  auto yes = element("cmdYes", DialogElementKind::CommandButton, {1800, 150, 1050, 375}, 0, "Yes");
  yes.isDefault = true;
  auto no = element("cmdNo", DialogElementKind::CommandButton, {1800, 600, 1050, 375}, 1, "No & never");
  no.isCancel = true;
  // 150 by 135 twips are 10 by 9 pixels at 15 twips per pixel. The frame takes two on each side,
  // which leaves 6 by 5 and so a margin right of and below the 4 by 3 picture.
  auto box = element("picBox", DialogElementKind::Picture, {150, 750, 150, 135}, 3);
  box.picture = smallPicture();
  box.sunkenFrame = 2;
  DialogElement split;
  split.name = "linSplit";
  split.kind = DialogElementKind::Line;
  split.from = {0, 1350};
  split.to = {2985, 1350};
  d.elements = {note, box, no, split, yes};
  return d;
}

// The dialog under test and what happened to it: clicks and observed events.
class SmallDialog : public ::testing::Test {
 protected:
  SmallDialog() {
    platform::Screen::setTwipsPerPixel(15, 15);
    // Records the events of every dialog, not just the fixture's own; a test that opens a second
    // one sees both in the same list.
    cookie_ = platform::observeDialogs([this](DialogWindow& w, DialogEvent e) {
      events.push_back(e);
      windowWhenObserved = platform::windowOf(w);
    });
    dialog->onClick("cmdYes", [this](DialogWindow&) { clicks.emplace_back("cmdYes"); });
    // No closes the dialog from inside its own click handler, while Yes leaves it open, so the
    // tests cover a button of each sort.
    dialog->onClick("cmdNo", [this](DialogWindow& d) {
      clicks.emplace_back("cmdNo");
      d.Unload();
    });
  }
  ~SmallDialog() override {
    // The model goes first and takes any open window with it. The observer captures this fixture,
    // so it must be unregistered before the members it writes to are destroyed.
    dialog.reset();
    platform::stopObservingDialogs(cookie_);
    platform::Screen::setTwipsPerPixel(screenAcross_, screenDown_);
    pumpMessages();
  }

  HWND window() const { return platform::windowOf(*dialog); }
  HWND control(const char* name) const { return controlOf(*dialog, name); }

  // Built before the constructor's body sets the scale, which does no harm: the design is in
  // twips, and the pixels are worked out when the dialog is shown.
  std::unique_ptr<DialogWindow> dialog = std::make_unique<DialogWindow>(smallDesign());
  std::vector<std::string> clicks;
  std::vector<DialogEvent> events;
  // The window as it was at the latest event, which shows whether it already existed when the
  // observers were told.
  HWND windowWhenObserved = nullptr;

 private:
  std::uint32_t cookie_ = 0;
  // Read before the constructor's body sets 15, so the destructor can put the earlier scale back.
  float screenAcross_ = platform::Screen::TwipsPerPixelX();
  float screenDown_ = platform::Screen::TwipsPerPixelY();
};

TEST_F(SmallDialog, IsARealModelessDialogWithoutAnOwner) {
  dialog->Show();
  HWND w = window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowWhenObserved, w) << "observers hear of a dialog whose window exists";
  // FindWindowW looks through top-level windows only, so finding it here also shows that it is not
  // a child.
  EXPECT_EQ(FindWindowW(L"#32770", L"Small dialog"), w);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  // For a popup GetParent names the owner and for a child the parent, so null rules out both.
  EXPECT_EQ(GetParent(w), nullptr);
  EXPECT_EQ(GetForegroundWindow(), w);
  EXPECT_NE(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0) << "a fixed dialog border";
  EXPECT_EQ(textOf(w), "Small dialog");
}

// Twips become pixels at the screen's twips per pixel, across and down on their
// own: positions round down, sizes to the nearest pixel.
TEST_F(SmallDialog, ElementsSitAtTheirPixelPlacesInTabOrder) {
  struct Place {
    const char* name;
    const char* windowClass;
    RECT at;
  };
  struct Case {
    float twipsAcross, twipsDown;
    SIZE client;
    std::vector<Place> places;  // in tab order
  };
  // At 12 twips across, the note's left edge is 150 / 12 = 12.5, rounded down to 12, and its width
  // 125, so it ends at 137. The Yes button's width is 1050 / 12 = 87.5, rounded to 88, so it runs
  // from 150 to 238.
  const Case cases[] = {
      {15, 15, {200, 100},
       {{"cmdYes", "Button", {120, 10, 190, 35}},
        {"cmdNo", "Button", {120, 40, 190, 65}},
        {"lblNote", "Static", {10, 10, 110, 40}},
        {"picBox", "PixmuraDialogPicture", {10, 50, 20, 59}}}},
      {12, 15, {250, 100},
       {{"cmdYes", "Button", {150, 10, 238, 35}},
        {"cmdNo", "Button", {150, 40, 238, 65}},
        {"lblNote", "Static", {12, 10, 137, 40}},
        {"picBox", "PixmuraDialogPicture", {12, 50, 25, 59}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.twipsAcross << " x " << c.twipsDown << " twips per pixel");
    // Must come before Show, since a window gets its places when it is made.
    platform::Screen::setTwipsPerPixel(c.twipsAcross, c.twipsDown);
    dialog->Show();
    RECT client;
    GetClientRect(window(), &client);
    EXPECT_EQ(client.right, c.client.cx);
    EXPECT_EQ(client.bottom, c.client.cy);
    const std::vector<HWND> children = childrenInZOrder(window());
    // The design has five elements but four child windows: the dialog paints the line itself.
    ASSERT_EQ(children.size(), c.places.size()) << "lines are no windows";
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Place& p = c.places[i];
      SCOPED_TRACE(p.name);
      EXPECT_EQ(children[i], control(p.name));
      EXPECT_EQ(classOf(children[i]), p.windowClass);
      const RECT at = placeOf(children[i]);
      EXPECT_EQ(at.left, p.at.left);
      EXPECT_EQ(at.top, p.at.top);
      EXPECT_EQ(at.right, p.at.right);
      EXPECT_EQ(at.bottom, p.at.bottom);
    }
    // Without this the next Show would bring the existing window to the front, still laid out at
    // the old scale.
    dialog->Unload();
  }
}

TEST_F(SmallDialog, CaptionsShowAsWrittenWithTheDialogFont) {
  dialog->Show();
  // No mnemonics: an ampersand shows as one.
  EXPECT_EQ(textOf(control("lblNote")), "First line\rsecond && last");
  EXPECT_EQ(textOf(control("cmdYes")), "Yes");
  EXPECT_EQ(textOf(control("cmdNo")), "No && never");

  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const char* name : {"lblNote", "cmdYes", "cmdNo"}) {
    SCOPED_TRACE(name);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(name), WM_GETFONT, 0, 0)),
                         sizeof font, &font), 0);
    // GetObjectW returns the font as it was asked for, so the name matches even where the system
    // draws with a substitute.
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    // A negative height asks for a character height in pixels. At 96 pixels per inch, 8 points are
    // 8 * 96 / 72 = 10.67, which MulDiv rounds to 11.
    EXPECT_EQ(font.lfHeight, -MulDiv(8, pixelsPerInch, 72));
  }
}

TEST_F(SmallDialog, DefaultButtonTabStopsAndTheSunkenPictureBox) {
  dialog->Show();
  // The button kind is a value in the low style bits, not a single flag, so it is masked out and
  // compared whole.
  EXPECT_EQ(GetWindowLongW(control("cmdYes"), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(control("cmdNo"), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(LOWORD(SendMessageW(window(), DM_GETDEFID, 0, 0)), GetDlgCtrlID(control("cmdYes")));
  for (const char* name : {"cmdYes", "cmdNo", "picBox"})
    EXPECT_NE(GetWindowLongW(control(name), GWL_STYLE) & WS_TABSTOP, 0) << name;
  EXPECT_EQ(GetWindowLongW(control("lblNote"), GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_NE(GetWindowLongW(control("picBox"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  RECT inside;
  GetClientRect(control("picBox"), &inside);
  EXPECT_EQ(inside.right, 10 - 4) << "two pixels of frame on each side";
  EXPECT_EQ(inside.bottom, 9 - 4);
}

TEST_F(SmallDialog, LabelsTakeTheirTextColourOnTheDialogsBackColour) {
  dialog->Show();
  HDC dc = CreateCompatibleDC(nullptr);
  // Stands in for the label, which sends this message to its parent before painting. The dialog
  // answers by setting the colours on the DC and returning the brush for the background.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(control("lblNote"))));
  EXPECT_EQ(GetTextColor(dc), kNoteColor);
  EXPECT_EQ(GetBkColor(dc), kBack);
  LOGBRUSH fill{};
  // The brush has to match the background colour set on the DC, or the area around the letters
  // would differ from the area behind them.
  ASSERT_NE(GetObjectW(brush, sizeof fill, &fill), 0);
  EXPECT_EQ(fill.lbColor, kBack);
  DeleteDC(dc);
}

TEST(DialogWindowStyle, BorderAndButtonsFollowTheDesign) {
  struct Case {
    platform::DialogBorder border;
    bool minButton, maxButton;
    // Style bits that must all be set and bits that must all be clear; bits in neither mask are
    // left unchecked.
    DWORD present, absent;
  };
  const Case cases[] = {
      {platform::DialogBorder::FixedDialog, false, false, WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
      {platform::DialogBorder::Sizable, true, false, WS_THICKFRAME | WS_MINIMIZEBOX, WS_MAXIMIZEBOX},
      {platform::DialogBorder::FixedDialog, false, true, WS_MAXIMIZEBOX, WS_THICKFRAME | WS_MINIMIZEBOX},
  };
  for (const Case& c : cases) {
    platform::DialogDesign design = smallDesign();
    design.border = c.border;
    design.minButton = c.minButton;
    design.maxButton = c.maxButton;
    DialogWindow dialog(design);
    dialog.Show();
    const auto style = static_cast<DWORD>(GetWindowLongW(platform::windowOf(dialog), GWL_STYLE));
    // Compared with the whole mask, since a non-zero result would pass with only some of the bits
    // set; WS_CAPTION alone is made of two.
    EXPECT_EQ(style & c.present, c.present) << std::hex << style;
    EXPECT_EQ(style & c.absent, 0u) << std::hex << style;
  }
}

// The bits of an icon's bitmap, 32 bits a pixel for a colour one, rows top-down.
std::vector<std::uint32_t> bitsOf(HBITMAP bitmap, std::int32_t width, std::int32_t height) {
  BITMAPINFO info = platform::topDownBitmapInfo(width, height);
  // One 32-bit word for each pixel, so rows need no padding and pixel (x, y) is at y * width + x.
  std::vector<std::uint32_t> bits(static_cast<std::size_t>(width * height));
  HDC dc = GetDC(nullptr);
  // The conversion to 32 bits turns a set bit of a monochrome mask into 0x00FFFFFF and a clear one
  // into 0.
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  return bits;
}

// Blank: every pixel lets the screen through. A picture: drawn at the icon's
// size, every pixel shown.
TEST(DialogWindowIcon, BlankOrTheDesignsPicture) {
  struct Case {
    const char* name;
    platform::WindowIcon icon;
    bool colour;
    // What each mask pixel reads as: white lets the screen through, 0 shows the icon's own pixel.
    std::uint32_t maskBits;
  };
  const Case cases[] = {
      {"blank", {32, 32, nullptr}, false, 0x00FFFFFF},
      {"picture", {4, 3, smallPicture()}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::DialogDesign design = smallDesign();
    design.icon = c.icon;
    DialogWindow dialog(design);
    dialog.Show();
    auto icon = reinterpret_cast<HICON>(SendMessageW(platform::windowOf(dialog), WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new bitmaps that belong to the caller, which is why they are deleted
    // below.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    ASSERT_EQ(info.hbmColor != nullptr, c.colour);
    // A monochrome icon keeps its image below the mask, in one bitmap twice as high.
    const std::int32_t maskHeight = c.colour ? c.icon.height : 2 * c.icon.height;
    const auto mask = bitsOf(info.hbmMask, c.icon.width, maskHeight);
    // Covers just the mask. For the blank icon the bitmap is 32 by 64, so its first 1024 pixels
    // are the mask and the other 1024 the image.
    for (std::int32_t i = 0; i < c.icon.width * c.icon.height; ++i)
      ASSERT_EQ(mask[static_cast<std::size_t>(i)] & 0x00FFFFFF, c.maskBits) << "mask pixel " << i;
    if (c.colour) {
      const auto image = bitsOf(info.hbmColor, c.icon.width, c.icon.height);
      // The top byte of each word is masked off, as it carries no part of the colour compared
      // here.
      for (std::int32_t y = 0; y < c.icon.height; ++y)
        for (std::int32_t x = 0; x < c.icon.width; ++x)
          ASSERT_EQ(platform::colorRefOf(image[static_cast<std::size_t>(y * c.icon.width + x)] & 0x00FFFFFF),
                    smallPictureColor(x, y)) << "at " << x << ", " << y;
      DeleteObject(info.hbmColor);
    } else {
      // The image is combined with the screen by exclusive or where the mask is set, so a set
      // image bit would invert the screen instead of leaving it alone.
      for (std::int32_t i = c.icon.width * c.icon.height; i < c.icon.width * maskHeight; ++i)
        ASSERT_EQ(mask[static_cast<std::size_t>(i)] & 0x00FFFFFF, 0u) << "image pixel " << i;
    }
    DeleteObject(info.hbmMask);
  }
}

// What the window system paints of the dialog itself (its back colour and its
// lines) and of the picture box, pixel by pixel.
TEST_F(SmallDialog, PaintsItsLinesAndThePictureExactly) {
  dialog->Show();
  // PRF_CHILDREN is not asked for, so the controls are missing from the print and the back colour
  // is expected in their places.
  const Printed client = print(window(), WM_PRINT, PRF_ERASEBKGND | PRF_CLIENT, 200, 100);
  for (std::int32_t y = 0; y < 100; ++y)
    for (std::int32_t x = 0; x < 200; ++x) {
      // The line from (0, 90) to (199, 90), one pixel wide, black.
      const ColorRef expected = y == 90 ? platform::kBlack : kBack;
      ASSERT_EQ(client.at(x, y), expected) << "at " << x << ", " << y;
    }

  // The picture at its own size from the top-left, the back colour around it.
  const Printed box = print(control("picBox"), WM_PRINTCLIENT, PRF_CLIENT, 6, 5);
  for (std::int32_t y = 0; y < 5; ++y)
    for (std::int32_t x = 0; x < 6; ++x)
      ASSERT_EQ(box.at(x, y), x < 4 && y < 3 ? smallPictureColor(x, y) : kBack) << "at " << x << ", " << y;
}

// The user's input as the window system delivers it: keys to the window with the
// focus, through a host loop that knows nothing of our dialogs, or one that calls
// IsDialogMessage itself; a click; the close box.
TEST_F(SmallDialog, KeysClicksAndTheCloseBoxReachTheModel) {
  struct Case {
    const char* name;
    std::function<void(HWND dialog, HostLoop)> input;
    // The buttons whose handlers must have run, in order; empty when the input must reach none.
    std::vector<std::string> clicks;
    bool open;
    const char* focus;  // afterwards, while open
  };
  // Makes an input function that presses the keys one after another through the loop under test;
  // the list is captured by value because the function outlives this call.
  const auto keys = [](std::vector<UINT> pressed) {
    return [pressed](HWND, HostLoop loop) {
      for (UINT key : pressed) pressKey(key, loop);
    };
  };
  // Focus starts on Yes. Enter presses the focused button, as "Tab, Enter" shows with No, and
  // falls back to the default Yes on the picture. Three Tabs come round to Yes because the label
  // is no tab stop.
  const Case cases[] = {
      {"Enter", keys({VK_RETURN}), {"cmdYes"}, true, "cmdYes"},
      {"Escape", keys({VK_ESCAPE}), {"cmdNo"}, false, nullptr},
      {"Space", keys({VK_SPACE}), {"cmdYes"}, true, "cmdYes"},
      {"Tab, Enter", keys({VK_TAB, VK_RETURN}), {"cmdNo"}, false, nullptr},
      {"Tab, Tab, Enter on the picture", keys({VK_TAB, VK_TAB, VK_RETURN}), {"cmdYes"}, true, "picBox"},
      {"Tab round to the first", keys({VK_TAB, VK_TAB, VK_TAB}), {}, true, "cmdYes"},
      {"a click on No",
       [this](HWND, HostLoop loop) {
         // The click closes the dialog within this call, so only the messages left in the queue
         // remain for the pump.
         SendMessageW(control("cmdNo"), BM_CLICK, 0, 0);
         pumpMessages(loop);
       },
       {"cmdNo"}, false, nullptr},
      {"the close box",
       [](HWND dialog, HostLoop loop) {
         // The close box unloads the dialog without clicking the cancel button, so no click is
         // expected here, unlike for Escape.
         PostMessageW(dialog, WM_CLOSE, 0, 0);
         pumpMessages(loop);
       },
       {}, false, nullptr},
  };
  for (HostLoop loop : {HostLoop::Plain, HostLoop::CallsIsDialogMessage})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (loop == HostLoop::Plain ? "" : ", the host calls IsDialogMessage"));
      clicks.clear();
      events.clear();
      dialog->Show();
      // Kept for the checks after the input, when window() no longer gives the handle of a closed
      // dialog.
      HWND w = window();
      ASSERT_NE(w, nullptr);
      c.input(w, loop);
      EXPECT_EQ(clicks, c.clicks);
      EXPECT_EQ(dialog->isOpen(), c.open);
      EXPECT_EQ(IsWindow(w) != FALSE, c.open);
      if (c.open) {
        ASSERT_NE(dialog->focus(), nullptr);
        EXPECT_EQ(dialog->focus()->name, c.focus);
        EXPECT_EQ(GetFocus(), control(c.focus)) << "the model's focus is the window's";
        // Closes what the input left open, so each round starts with a fresh window and both
        // outcomes end in the same two events.
        dialog->Unload();
        EXPECT_FALSE(IsWindow(w));
      }
      EXPECT_EQ(events, (std::vector{DialogEvent::Shown, DialogEvent::Closed}));
    }
}

TEST_F(SmallDialog, TheModelsInputMovesTheWindowsFocus) {
  dialog->Show();
  EXPECT_EQ(GetFocus(), control("cmdYes"));
  // The opposite direction from the test above: the input goes to the model, and the window's
  // focus has to follow.
  dialog->pressKey(platform::DialogKey::Tab);
  EXPECT_EQ(GetFocus(), control("cmdNo"));
  dialog->focusOn("picBox");
  EXPECT_EQ(GetFocus(), control("picBox"));
  // The picture box is no button, so Enter goes to the default button although the focus is
  // elsewhere.
  dialog->pressKey(platform::DialogKey::Enter);
  EXPECT_EQ(clicks, std::vector<std::string>{"cmdYes"});
}

TEST_F(SmallDialog, ShowingItAgainBringsItsWindowToTheFront) {
  // Made from the same design but without click handlers; its events join the fixture's list.
  DialogWindow other(smallDesign());
  dialog->Show();
  HWND first = window();
  other.Show();
  EXPECT_EQ(GetForegroundWindow(), platform::windowOf(other));
  EXPECT_TRUE(other.isFront());
  dialog->Show();
  EXPECT_EQ(window(), first) << "one window, not a second";
  EXPECT_EQ(GetForegroundWindow(), first);
  EXPECT_TRUE(dialog->isFront());
  EXPECT_EQ(dialog->loadCount(), 1);

  SetForegroundWindow(platform::windowOf(other));  // the user activates it
  // The model learns of an activation from outside through the window's messages, so they are
  // pumped before it is asked.
  pumpMessages();
  EXPECT_TRUE(other.isFront());
  // Open dialogs are listed from front to back, so the one just activated comes first.
  EXPECT_EQ(platform::openDialogs(), (std::vector<DialogWindow*>{&other, dialog.get()}));
  other.Unload();
  // First dialog shown, other shown, first brought to the front, other closed. The activation from
  // outside adds no event.
  EXPECT_EQ(events, (std::vector{DialogEvent::Shown, DialogEvent::Shown, DialogEvent::BroughtToFront,
                                 DialogEvent::Closed}));
}

TEST_F(SmallDialog, EveryLoadMakesAFreshWindowFromTheLoadedCaptions) {
  dialog->onLoad([](DialogWindow& d) {
    // loadCount already includes the load in progress, so the first run of this handler sees 1.
    d.setCaption("Loaded " + std::to_string(d.loadCount()));
    d.element("lblNote").caption = "note " + std::to_string(d.loadCount());
  });
  dialog->Show();
  HWND first = window();
  EXPECT_EQ(textOf(first), "Loaded 1");
  EXPECT_EQ(textOf(control("lblNote")), "note 1");
  // While the dialog is open a new caption reaches the window at once; the next load's handler
  // replaces it with "Loaded 2".
  dialog->setCaption("Renamed while open");
  EXPECT_EQ(textOf(first), "Renamed while open");
  dialog->Unload();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(window(), nullptr);
  dialog->Show();
  EXPECT_EQ(textOf(window()), "Loaded 2");
  EXPECT_EQ(textOf(control("lblNote")), "note 2");
}

TEST_F(SmallDialog, AWindowDestroyedFromOutsideUnloadsTheDialog) {
  dialog->Show();
  // Goes past the model, which must notice the loss of its window and raise the same Closed event
  // as an Unload.
  DestroyWindow(window());
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(window(), nullptr);
  EXPECT_EQ(events, (std::vector{DialogEvent::Shown, DialogEvent::Closed}));
  dialog->Show();
  EXPECT_NE(window(), nullptr) << "and it opens again";
}

TEST_F(SmallDialog, AModelThatGoesTakesItsWindowAlong) {
  dialog->Show();
  HWND w = window();
  // Destroys the model while its window is open. The fixture's destructor resets the pointer
  // again, which does nothing once it is null.
  dialog.reset();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(events, std::vector{DialogEvent::Shown}) << "going is no unload";
  // A destroyed dialog left in this list would be a dangling pointer.
  EXPECT_TRUE(platform::openDialogs().empty());
}

}  // namespace
}  // namespace pixmura::testing
