#pragma once
// An OLE control's own window while it is active in place: a child of the
// container's window, which shows the control's face when it is painted.
#include <windows.h>

#include <functional>

namespace pixmura::platform {

class FaceWindow {
 public:
  // Runs inside the window's procedure, so it must not raise.
  using Painter = std::function<void(HDC dc, const RECT& bounds)>;

  // Raises 7 when the system refuses the window.
  FaceWindow(HWND parent, const RECT& position, Painter paint);
  ~FaceWindow();
  FaceWindow(const FaceWindow&) = delete;
  FaceWindow& operator=(const FaceWindow&) = delete;

  HWND handle() const { return window_; }
  void moveTo(const RECT& position);

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Painter paint_;
  HWND window_ = nullptr;
};

}  // namespace pixmura::platform
