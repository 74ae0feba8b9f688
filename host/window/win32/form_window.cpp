/*
 * Keeps one native window per host form and paints it from the form's device context.
 * FormWindow::of looks the form up in a table shared by the whole module, making the window on
 * first request; the table owns the windows but only watches the forms. Windows finds the object
 * again through the pointer stored in GWLP_USERDATA, so the window procedure can route painting to
 * present and closing to closed_. Closing only hides the window; it is destroyed once its form is
 * gone and a later lookup clears the entry.
 */
#include "host/window/win32/form_window.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/com/wide_text.hpp"

namespace pixmura::host::windows {

namespace {

constexpr wchar_t kWindowClass[] = L"PixmuraHostForm";
// WS_CLIPCHILDREN keeps the blit in present from drawing over the controls placed on the form.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The form is held weakly so that this table never prolongs its life.
struct Entry {
  std::weak_ptr<HostForm> form;
  std::unique_ptr<FormWindow> window;
};

std::vector<Entry>& windows() {
  static std::vector<Entry> entries;
  return entries;
}

HDC deviceContextOf(const HostForm& form) {
  return reinterpret_cast<HDC>(static_cast<INT_PTR>(platform::valueOf(form.surface().hDC())));
}

}  // namespace

FormWindow* FormWindow::of(const std::shared_ptr<HostForm>& form) {
  auto& entries = windows();
  // Dropping an entry destroys its window, so a FormWindow pointer may be relied on only while its
  // form is alive.
  std::erase_if(entries, [](const Entry& entry) { return entry.form.expired(); });
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& entry) { return entry.form.lock() == form; });
  if (found != entries.end()) return found->window.get();

  // Registration is tried once per process; if it fails, the zero atom is kept and later calls
  // that need a new window return null.
  static const ATOM registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FormWindow::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass);
  }();
  if (!registered) return nullptr;
  RECT frame{0, 0, form->surface().pixelWidth(), form->surface().pixelHeight()};
  // The rectangle grows outwards from the client size, so left and top can turn negative; the
  // window size is therefore taken as differences.
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  HWND window = CreateWindowExW(0, kWindowClass, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  auto* made = new FormWindow(form, window);
  // Messages sent while CreateWindowExW runs come before this pointer is set, and procedure gives
  // them the default handling.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made));
  entries.push_back({form, std::unique_ptr<FormWindow>(made)});
  return made;
}

// Only marks the windows as stale; the painting happens when WM_PAINT is dispatched.
void FormWindow::repaintAll() {
  for (const Entry& entry : windows())
    if (entry.window->isOpen()) InvalidateRect(entry.window->window_, nullptr, FALSE);
}

bool FormWindow::isFormWindow(HWND window) {
  wchar_t className[std::size(kWindowClass)] = {};
  return GetClassNameW(window, className, static_cast<int>(std::size(className))) &&
         std::wstring_view(className) == kWindowClass;
}

FormWindow::~FormWindow() {
  // DestroyWindow sends further messages to procedure; with the pointer cleared they no longer
  // reach this object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

void FormWindow::show(const std::string& title) {
  SetWindowTextW(window_, platform::wideOf(title).c_str());
  ShowWindow(window_, SW_SHOWNORMAL);
  // Paints at once instead of waiting for the message loop.
  UpdateWindow(window_);
}

bool FormWindow::isOpen() const { return !closed_ && IsWindowVisible(window_); }

void FormWindow::present(HDC target) const {
  const auto form = form_.lock();
  if (!form) return;
  const int width = form->surface().pixelWidth();
  const int height = form->surface().pixelHeight();
  BitBlt(target, 0, 0, width, height, deviceContextOf(*form), 0, 0, SRCCOPY);
  // A window is at least as wide as its caption: the rest shows the back colour.
  RECT client{};
  GetClientRect(window_, &client);
  HBRUSH back = CreateSolidBrush(form->backColor());
  // For a 100 by 50 form in a 130 by 60 client area, right is (100,0)-(130,60) and below is
  // (0,50)-(100,60): the corner belongs to right alone. When the form fills the client area both
  // are empty and nothing is filled.
  const RECT right{width, 0, client.right, client.bottom};
  const RECT below{0, height, width, client.bottom};
  FillRect(target, &right, back);
  FillRect(target, &below, back);
  DeleteObject(back);
}

LRESULT CALLBACK FormWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      self->present(BeginPaint(window, &paint));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:  // a picture of the window, as PrintWindow asks for one
      self->present(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the form's picture covers it all
    // wParam is a virtual key code, so 'Q' matches with or without Shift.
    case WM_KEYDOWN:
      // Escape and q close it, as on Linux.
      if (wParam != VK_ESCAPE && wParam != 'Q') return DefWindowProcW(window, message, wParam, lParam);
      [[fallthrough]];
    case WM_CLOSE:
      // The controls placed on the form keep their parent window until it unloads.
      self->closed_ = true;
      ShowWindow(window, SW_HIDE);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace pixmura::host::windows
