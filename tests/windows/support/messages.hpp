#pragma once
// The thread's window messages, run as a host's message loop runs them.
#include <windows.h>

namespace pixmura::testing {

// A plain loop, or one that calls IsDialogMessage for dialog windows as many
// hosts do.
enum class HostLoop { Plain, CallsIsDialogMessage };

inline bool isDialogWindow(HWND window) {
  wchar_t name[8] = {};
  return GetClassNameW(window, name, 8) > 0 && lstrcmpW(name, L"#32770") == 0;
}

// Runs every pending message of the thread.
inline void pumpMessages(HostLoop loop = HostLoop::Plain) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (loop == HostLoop::CallsIsDialogMessage) {
      HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
      if (root && isDialogWindow(root) && IsDialogMessageW(root, &message)) continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace pixmura::testing
