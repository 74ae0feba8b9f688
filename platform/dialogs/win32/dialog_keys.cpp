/*
 * Feeds keyboard messages to the dialog they belong to from a hook on the thread's message
 * retrieval. Start and stop calls count open dialogs per thread; the first sets the hook, and it
 * goes once no dialog is open and no call of the hook is working on a message.
 */
#include "platform/dialogs/win32/dialog_keys.hpp"

#include "platform/dialogs/win32/native_dialogs.hpp"

namespace pixmura::platform {
namespace {

struct ThreadHook {
  HHOOK hook = nullptr;
  int dialogs = 0;
  int running = 0;  // nested calls of the hook: a dialog may close while it runs
};

thread_local ThreadHook threadHook;

void unhookWhenUnused() {
  if (threadHook.hook && threadHook.dialogs == 0 && threadHook.running == 0) {
    UnhookWindowsHookEx(threadHook.hook);
    threadHook.hook = nullptr;
  }
}

LRESULT CALLBACK takeDialogKeys(int code, WPARAM removing, LPARAM message) {
  if (code == HC_ACTION && removing == PM_REMOVE) {
    // Handling the message may close the last dialog. The running count then keeps stopDialogKeys
    // from removing the hook here; the check after CallNextHookEx does it.
    ++threadHook.running;
    auto& taken = *reinterpret_cast<MSG*>(message);
    if (isDialogMessage(taken)) {
      taken.message = WM_NULL;
      taken.wParam = 0;
      taken.lParam = 0;
    }
    --threadHook.running;
  }
  const LRESULT result = CallNextHookEx(threadHook.hook, code, removing, message);
  unhookWhenUnused();
  return result;
}

}  // namespace

void startDialogKeys() {
  ++threadHook.dialogs;
  if (!threadHook.hook)
    threadHook.hook = SetWindowsHookExW(WH_GETMESSAGE, takeDialogKeys, nullptr, GetCurrentThreadId());
}

void stopDialogKeys() {
  if (threadHook.dialogs > 0) --threadHook.dialogs;
  unhookWhenUnused();
}

bool isDialogMessage(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const NativeDialog* dialog = nativeDialogOf(message.hwnd);
  return dialog && dialog->window && IsDialogMessageW(dialog->window, &message);
}

}  // namespace pixmura::platform
