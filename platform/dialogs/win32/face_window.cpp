/*
 * Wraps a child window whose painting is left to a callback. The constructor registers the window
 * class if needed and creates the window, the window procedure finds the object again through the
 * window's user data and calls its painter, and the destructor undoes both steps. The class count
 * is a plain int shared by all FaceWindows, so they belong on one thread.
 */
#include "platform/dialogs/win32/face_window.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/dialogs/win32/module_instance.hpp"

namespace pixmura::platform {

namespace {

constexpr const wchar_t* kClassName = L"PixmuraControlFace";

// The class is registered while windows of it exist: the library may be
// unloaded once the last one is gone, and a class would outlive its code.
int windowsOfClass = 0;

bool registerClass(WNDPROC procedure) {
  if (windowsOfClass++ > 0) return true;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = moduleInstance();
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kClassName;
  if (RegisterClassW(&windowClass) != 0) return true;
  // Takes the count back, so that the next attempt registers again.
  --windowsOfClass;
  return false;
}

void unregisterClass() {
  if (--windowsOfClass == 0) UnregisterClassW(kClassName, moduleInstance());
}

}  // namespace

FaceWindow::FaceWindow(HWND parent, const RECT& position, Painter paint) : paint_(std::move(paint)) {
  if (!registerClass(&FaceWindow::procedure)) raiseRuntimeError(RuntimeError::OutOfMemory);
  // The this pointer travels to WM_NCCREATE as the creation parameter and stays in the window, so
  // the object must keep its address while the window exists.
  window_ = CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, position.left,
                            position.top, position.right - position.left, position.bottom - position.top, parent,
                            nullptr, moduleInstance(), this);
  if (!window_) {
    // The destructor does not run for a constructor that throws, so the count is given back here.
    unregisterClass();
    raiseRuntimeError(RuntimeError::OutOfMemory);
  }
}

FaceWindow::~FaceWindow() {
  // The window goes before the class, since a class cannot be unregistered while a window of it
  // exists.
  DestroyWindow(window_);
  unregisterClass();
}

void FaceWindow::moveTo(const RECT& position) {
  MoveWindow(window_, position.left, position.top, position.right - position.left, position.bottom - position.top,
             TRUE);
}

LRESULT CALLBACK FaceWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* self = reinterpret_cast<FaceWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    RECT bounds;
    GetClientRect(window, &bounds);
    self->paint_(dc, bounds);
    EndPaint(window, &paint);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pixmura::platform
