// The commands that show the library itself: its About box, its registration.
#include <SDL.h>

#include <iostream>
#include <stdexcept>

#include "host/commands.hpp"
#include "host/model/form.hpp"
#include "host/model/picture_output.hpp"
#include "host/model/registration.hpp"
#include "host/report/error_report.hpp"
#include "host/window/posix/dialog_presenter.hpp"
#include "pixmura/control/library.hpp"
#include "platform/dialogs/dialog_presentation.hpp"
#include "platform/hosting/class_registry.hpp"
#include "platform/hosting/message_pump.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::host {

namespace {

// The dialog the control opened: the host presents the front one.
platform::DialogWindow& openAboutBox() {
  // Opens the box the way a program using the control would: a temporary form gets the control,
  // and About is called by name. The dialog list is read only after the form is unloaded, so the
  // dialog returned is one that outlasted its form.
  auto services = std::make_shared<FormServices>();
  auto form = HostForm::make(HostForm::Kind::Form, 64, 64, platform::kBlack, services);
  const platform::ObjectRef control = form->AddControl("Pixmura1");
  platform::invokeByName(control, "About", platform::InvokeKind::Method, {});
  form->unload();
  const auto dialogs = platform::openDialogs();
  if (dialogs.empty()) throw std::runtime_error("the control opened no About box");
  return *dialogs.front();
}

// Writes the caption, a blank line, then each label that has text; other kinds of element are
// skipped.
void printDialogText(const platform::DialogWindow& dialog) {
  std::cout << dialog.caption() << "\n\n";
  for (const auto& element : dialog.elements())
    if (element.kind == platform::DialogElementKind::Label && !element.caption.empty()) {
      std::string text = element.caption;
      for (char& c : text)
        if (c == '\r') c = '\n';
      std::cout << text << '\n';
    }
}

}  // namespace

int runAbout(const std::string& out) {
  DialogPresenter presenter(out.empty());
  platform::DialogWindow& dialog = openAboutBox();
  if (out.empty()) {
    // With no window there is nothing for the user to close, so the text is printed and the wait
    // below is skipped.
    if (!presenter.showsInWindow(dialog)) {
      printDialogText(dialog);
      return 0;
    }
    // Both the presenter and the platform need their turn for the dialog to react and close; the
    // short sleep keeps the loop from taking a whole processor core.
    while (dialog.isOpen()) {
      presenter.pump();
      platform::DoEvents();
      SDL_Delay(10);
    }
    return 0;
  }
  platform::Surface window;
  platform::drawDialog(dialog, window);
  about(out, [&] { saveImage(window, out); });
  std::cout << "wrote " << out << '\n';
  return 0;
}

int runRegister(bool unregister, bool /*perUser: the registry file is the user's own*/) {
  const std::string registry = platform::registryLocation();
  if (!unregister) {
    registerLibrary();
    std::cout << "registered " << libraryFile() << " in " << registry << '\n';
  } else if (unregisterLibrary()) {
    std::cout << "unregistered the Pixmura control from " << registry << '\n';
  } else {
    std::cout << "nothing to remove: " << registry << " holds no registration of the Pixmura control\n";
  }
  return 0;
}

}  // namespace pixmura::host
