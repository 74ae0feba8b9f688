#include "tests/windows/dialogs/window_testing.hpp"

#include "platform/com/wide_text.hpp"
#include "platform/dialogs/win32/dialog_controls.hpp"
#include "platform/dialogs/win32/native_dialogs.hpp"
#include "platform/pictures/win32/dib_format.hpp"

namespace pixmura::testing {

void pressKey(UINT virtualKey, HostLoop loop) {
  HWND focus = GetFocus();
  const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // The low word is the repeat count, 1, and the scan code sits from bit 16 up. The key-up also
  // sets bits 30 and 31: previously down, now being released.
  PostMessageW(focus, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | scanCode << 16));
  PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | scanCode << 16 | 3u << 30));
  pumpMessages(loop);
}

std::string textOf(HWND window) {
  // One character more than the length, because GetWindowTextW also writes a terminator; the
  // resize then cuts the text to the count copied.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return platform::utf8Of(text);
}

std::string classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return platform::utf8Of(name);
}

RECT placeOf(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::vector<HWND> childrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  return children;
}

HWND controlOf(const platform::DialogWindow& dialog, const char* name) {
  return GetDlgItem(platform::windowOf(dialog), platform::controlIdOf(dialog, dialog.element(name)));
}

Printed print(HWND window, UINT message, LPARAM flags, std::int32_t width, std::int32_t height) {
  const BITMAPINFO info = platform::topDownBitmapInfo(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ before = SelectObject(dc, bitmap);
  SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), flags);
  // GDI may batch drawing, so the bits are complete only after the flush.
  GdiFlush();
  Printed printed{width, height, {}};
  const auto* words = static_cast<const platform::PixelWord*>(bits);
  for (std::int32_t i = 0; i < width * height; ++i) printed.pixels.push_back(platform::colorRefOf(words[i]));
  SelectObject(dc, before);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return printed;
}

}  // namespace pixmura::testing
