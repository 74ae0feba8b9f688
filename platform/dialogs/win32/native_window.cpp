#include "platform/dialogs/native_window.hpp"

#include "platform/com/wide_text.hpp"
#include "platform/dialogs/win32/dialog_controls.hpp"
#include "platform/dialogs/win32/dialog_procedure.hpp"
#include "platform/dialogs/win32/dialog_template.hpp"
#include "platform/dialogs/win32/module_instance.hpp"
#include "platform/dialogs/win32/native_dialogs.hpp"

// Every open dialog has a real, modeless dialog window without an owner. Where
// Windows cannot make one (no desktop), the dialog stays a model, as it is on the
// portable platform without a host.
namespace pixmura::platform {

void showNativeWindow(DialogWindow& dialog) {
  NativeDialog& native = addNativeDialog(dialog);
  const DialogTemplate form(dialog.design(), wideOf(dialog.caption()));
  HWND window = CreateDialogIndirectParamW(moduleInstance(), form.get(), nullptr, dialogProcedure,
                                           reinterpret_cast<LPARAM>(&native));
  if (!window) {
    // Gone already if the window was made and destroyed on its way.
    if (NativeDialog* left = nativeDialogOf(dialog); left && !left->window) removeNativeDialog(*left);
    return;
  }
  native.activating = true;
  ShowWindow(window, SW_SHOW);
  native.activating = false;
  SetForegroundWindow(window);
}

void raiseNativeWindow(DialogWindow& dialog) {
  const NativeDialog* native = nativeDialogOf(dialog);
  if (native && native->window && !native->activating && GetForegroundWindow() != native->window)
    SetForegroundWindow(native->window);
}

void retitleNativeWindow(DialogWindow& dialog) {
  if (HWND window = windowOf(dialog)) SetWindowTextW(window, wideOf(dialog.caption()).c_str());
}

void focusNativeWindow(DialogWindow& dialog) {
  HWND window = windowOf(dialog);
  const DialogElement* focus = dialog.focus();
  if (!window || !focus) return;
  HWND control = GetDlgItem(window, controlIdOf(dialog, *focus));
  if (control && GetFocus() != control)
    SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void closeNativeWindow(DialogWindow& dialog) {
  NativeDialog* native = nativeDialogOf(dialog);
  if (!native) return;
  native->model = nullptr;  // it tells the model nothing more
  if (native->window)
    DestroyWindow(native->window);
  else
    removeNativeDialog(*native);
}

}  // namespace pixmura::platform
