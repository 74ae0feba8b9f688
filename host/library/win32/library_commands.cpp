// The commands that show the library itself on Windows: its About box, a real
// dialog window of the control, and its registration by its own exports.
#include <windows.h>

#include <iostream>
#include <stdexcept>

#include "host/commands.hpp"
#include "host/model/form.hpp"
#include "host/model/picture_output.hpp"
#include "host/report/error_report.hpp"
#include "host/window/win32/form_window.hpp"
#include "host/window/win32/message_loop.hpp"
#include "host/library/win32/registration.hpp"
#include "pixmura/control/library.hpp"
#include "platform/dialogs/dialog_presentation.hpp"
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

// The About box as its window looks, drawn off screen through GDI, so no display
// is needed and the caption bar shows, which a window manager draws outside
// the window. The control's own dialog lives inside its DLL, out of the host's
// reach: this is the same box as a load leaves it, from the same build.
void saveAboutBox(const std::string& out) {
  const auto frmAbout = loadedAboutBox();
  platform::Surface picture;
  platform::drawDialog(*frmAbout, picture);
  about(out, [&] { saveImage(picture, out); });
}

}  // namespace

int runAbout(const std::string& out) {
  auto form = HostForm::make(HostForm::Kind::Form, 64, 64, platform::kBlack,
                             std::make_shared<FormServices>());
  const platform::ObjectRef control = form->AddControl("Pixmura1");
  platform::invokeByName(control, "About", platform::InvokeKind::Method, {});
  // Without a display Windows makes no window: the box stays a model in the DLL.
  HWND dialog = openedWindow();
  if (out.empty()) {
    if (!dialog) throw std::runtime_error("the control opened no About box");
    windows::runMessagesUntil([dialog] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
  } else {
    saveAboutBox(out);
    std::cout << "wrote " << out << '\n';
    if (dialog) SendMessageW(dialog, WM_CLOSE, 0, 0);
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
