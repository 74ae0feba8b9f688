/*
 * Implements the window procedure and class registration behind the dialog's picture box. Each
 * window owns a heap copy of the content given at creation, kept in GWLP_USERDATA from WM_NCCREATE
 * until WM_NCDESTROY. Screen painting and WM_PRINTCLIENT share one routine, which fills the client
 * area before it draws the picture.
 */
#include "platform/dialogs/win32/picture_box.hpp"

#include "platform/dialogs/win32/module_instance.hpp"
#include "platform/pictures/win32/picture_rendering.hpp"

namespace pixmura::platform {
namespace {

constexpr const wchar_t* kClassName = L"PixmuraDialogPicture";

bool& registered() {
  static bool value = false;
  return value;
}

PictureBoxContent* contentOf(HWND window) {
  return reinterpret_cast<PictureBoxContent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void paint(HWND window, HDC dc) {
  const PictureBoxContent* content = contentOf(window);
  // Null when the window was created without content, and again once WM_NCDESTROY has run.
  if (!content) return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH back = CreateSolidBrush(content->backColor);
  FillRect(dc, &client, back);
  DeleteObject(back);
  if (content->picture)
    renderPicture(*content->picture, dc, content->picture->width(), content->picture->height());
}

LRESULT CALLBACK pictureBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      const auto* content = static_cast<const PictureBoxContent*>(create->lpCreateParams);
      // The window takes its own copy, so the creator's struct need only last through
      // CreateWindowEx.
      if (content)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new PictureBoxContent(*content)));
      break;
    }
    case WM_NCDESTROY:
      delete contentOf(window);
      // Cleared so that a later message finds null and not the deleted content.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      paint(window, BeginPaint(window, &ps));
      EndPaint(window, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      // The caller supplies the device context in wParam, so there is no BeginPaint here.
      paint(window, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETFOCUS:
      SendMessageW(GetParent(window), WM_COMMAND,
                   MAKEWPARAM(GetDlgCtrlID(window), BN_SETFOCUS), reinterpret_cast<LPARAM>(window));
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

const wchar_t* pictureBoxClass() {
  if (!registered()) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = pictureBoxProcedure;
    windowClass.hInstance = moduleInstance();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    // A class that already exists counts as registered. After any other failure the flag stays
    // false and the next call tries again.
    registered() = RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return kClassName;
}

// Fails, and leaves the class registered, while a window of it is left.
void unregisterPictureBoxClass() {
  // UnregisterClassW returns zero on failure, so the negation keeps the flag true while the class
  // remains.
  if (registered()) registered() = !UnregisterClassW(kClassName, moduleInstance());
}

DWORD pictureBoxEdge(int sunkenFrame) {
  // Values above 2 count as 2, and negative ones as 0.
  return sunkenFrame >= 2 ? WS_EX_CLIENTEDGE : sunkenFrame == 1 ? WS_EX_STATICEDGE : 0;
}

}  // namespace pixmura::platform
