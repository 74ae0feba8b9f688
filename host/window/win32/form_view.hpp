#pragma once
// The host's view of its main form on Windows: the form's own window, shown
// when one was asked for, presenting what the form's device context holds; and
// the host's pump of window messages.
#include <chrono>
#include <memory>
#include <string>

#include "host/model/form.hpp"

namespace pixmura::host::windows {

class FormView {
 public:
  FormView(bool windowWanted, std::string title);

  // The first form attached is the one shown.
  void attach(const std::shared_ptr<HostForm>& form);
  // Presents the form again unless it was presented a moment ago.
  void follow();
  // Presents the forms again, then runs the waiting messages.
  void doEvents();
  // Keeps the form's window up until the user closes it; returns at once without one.
  void holdUntilClosed();

 private:
  bool windowWanted_;
  std::string title_;
  std::weak_ptr<HostForm> form_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point lastShown_{};
};

}  // namespace pixmura::host::windows
