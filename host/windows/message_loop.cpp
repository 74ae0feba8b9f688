#include "host/windows/message_loop.hpp"

#include <windows.h>

#include <string_view>

namespace pixmura::host::windows {

namespace {

constexpr wchar_t kDialogClass[] = L"#32770";

// A modeless dialog (the control's About box) gets its keys as a dialog does:
// Tab between its controls, Enter and Escape to its buttons.
bool forDialog(MSG& message) {
  HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  wchar_t className[8] = {};
  if (!root || !GetClassNameW(root, className, 8) || std::wstring_view(className) != kDialogClass)
    return false;
  return IsDialogMessageW(root, &message);
}

void dispatch(MSG& message) {
  if (forDialog(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
}

// done() is tested before each wait, so only a message can wake the loop to test it again. WM_QUIT
// or an error from GetMessageW also ends it.
void runMessagesUntil(const std::function<bool()>& done) {
  MSG message;
  while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
}

}  // namespace pixmura::host::windows
