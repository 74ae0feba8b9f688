// The commands that show the library itself on Windows: its About box, a real
// dialog window of the control, and its registration by its own exports.
#include <windows.h>

#include <iostream>
#include <stdexcept>

#include "host/commands.hpp"
#include "host/model/form.hpp"
#include "host/model/picture_output.hpp"
#include "host/windows/form_window.hpp"
#include "host/windows/message_loop.hpp"
#include "host/windows/registration.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

namespace {

BOOL CALLBACK keepShownWindow(HWND window, LPARAM found) {
  if (!IsWindowVisible(window) || windows::FormWindow::isFormWindow(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The window the control opened: a shown window of this thread that is no form.
HWND openedWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &keepShownWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The window as the display shows it, frame included, once it and its controls
// have painted.
void saveWindowPicture(HWND window, const std::string& out) {
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT frame{};
  GetWindowRect(window, &frame);
  platform::Surface picture(frame.right - frame.left, frame.bottom - frame.top, platform::kWhite);
  HDC target = reinterpret_cast<HDC>(static_cast<INT_PTR>(platform::valueOf(picture.hDC())));
  HDC shown = GetWindowDC(window);
  const BOOL copied =
      BitBlt(target, 0, 0, picture.pixelWidth(), picture.pixelHeight(), shown, 0, 0, SRCCOPY);
  ReleaseDC(window, shown);
  if (!copied) throw std::runtime_error("the About box could not be read from the display");
  GdiFlush();
  saveImage(picture, out);
}

}  // namespace

int runAbout(const std::string& out) {
  auto form = HostForm::make(HostForm::Kind::Form, 64, 64, platform::kBlack,
                             std::make_shared<FormServices>());
  const platform::ObjectRef control = form->AddControl("Pixmura1");
  platform::invokeByName(control, "About", platform::InvokeKind::Method, {});
  HWND dialog = openedWindow();
  if (!dialog) throw std::runtime_error("the control opened no About box");
  if (out.empty()) {
    windows::runMessagesUntil([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  } else {
    saveWindowPicture(dialog, out);
    std::cout << "wrote " << out << '\n';
    SendMessageW(dialog, WM_CLOSE, 0, 0);
  }
  form->unload();
  return 0;
}

int runRegister(bool unregister, bool perUser) {
  windows::registerControlLibrary(unregister, perUser);
  std::cout << (unregister ? "unregistered " : "registered ") << windows::controlLibrary()
            << (perUser ? " for this user\n" : "\n");
  return 0;
}

}  // namespace pixmura::host
