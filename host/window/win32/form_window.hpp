#pragma once
// The window of a host form or picture box: a real window, hidden until shown,
// that presents what the form's device context holds, and the parent window of
// the controls placed on the form. A form gets its window when one is first
// asked for and keeps it while it lives.
#include <windows.h>

#include <memory>
#include <string>

#include "host/model/form.hpp"

namespace pixmura::host::windows {

class FormWindow {
 public:
  // Null when the system gives no window (Wine without a display driver).
  static FormWindow* of(const std::shared_ptr<HostForm>& form);
  // Asks every shown window to present its form again.
  static void repaintAll();
  static bool isFormWindow(HWND window);

  ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const { return window_; }
  void show(const std::string& title);
  // Shown, and not yet closed by the user.
  bool isOpen() const;

 private:
  FormWindow(std::weak_ptr<HostForm> form, HWND window) : form_(std::move(form)), window_(window) {}
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Draws what the form's device context holds.
  void present(HDC target) const;

  std::weak_ptr<HostForm> form_;
  HWND window_;
  bool closed_ = false;
};

}  // namespace pixmura::host::windows
