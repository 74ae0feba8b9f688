#pragma once
// The host's view of its main form: a window that follows what is drawn, when one
// was asked for and a display exists, the dialogs the control opens as windows of
// their own, and the host's message pump.
#include <memory>
#include <string>

#include "host/model/form.hpp"
#include "host/window/posix/dialog_presenter.hpp"
#include "host/window/posix/form_window.hpp"

namespace pixmura::host {

class FormView {
 public:
  FormView(bool windowWanted, std::string title);

  // The first form attached is the one shown.
  void attach(const std::shared_ptr<HostForm>& form);
  // Shows the form again unless it was shown a moment ago.
  void follow();
  // Shows the form now.
  void show();
  // The windows' events, then the messages posted to the host.
  void doEvents();
  // Keeps the form's window up until the user closes it, dialogs working meanwhile;
  // returns at once without one.
  void holdUntilClosed();
  bool hasWindow() const { return window_ && window_->isOpen(); }

 private:
  bool windowWanted_;
  std::string title_;
  std::weak_ptr<HostForm> form_;
  std::unique_ptr<FormWindow> window_;
  DialogPresenter dialogs_;
};

}  // namespace pixmura::host
