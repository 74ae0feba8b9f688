#pragma once
// The real windows of the open dialogs, one per model, and what each holds.
#include <windows.h>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

struct NativeDialog {
  DialogWindow* model = nullptr;  // null once the window is going: it tells the model nothing more
  HWND window = nullptr;          // set once the window exists
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  bool activating = false;  // the window system is activating it already
};

NativeDialog& addNativeDialog(DialogWindow& model);
// Frees what the entry holds; the last one out takes the window class along.
void removeNativeDialog(NativeDialog& dialog);

// Windows on their way out belong to no model any more.
NativeDialog* nativeDialogOf(const DialogWindow& model);
// The dialog a window belongs to: the dialog window itself or one of its controls.
NativeDialog* nativeDialogOf(HWND window);

// The real window of an open dialog; null when it has none.
HWND windowOf(const DialogWindow& model);

}  // namespace pixmura::platform
