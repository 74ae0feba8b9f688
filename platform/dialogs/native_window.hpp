#pragma once
// What a backend does with its own window as a dialog's model changes. The
// portable backend has none: a host presents the dialog through the observers.
// The win32 backend keeps a real dialog window for every open dialog and feeds
// the user's input back through the model's input members.
#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

// After the load, before the observers hear of it.
void showNativeWindow(DialogWindow& dialog);
void raiseNativeWindow(DialogWindow& dialog);
void retitleNativeWindow(DialogWindow& dialog);
// The model's focus moved on.
void focusNativeWindow(DialogWindow& dialog);
// On unload, and when the model goes while it is open.
void closeNativeWindow(DialogWindow& dialog);

}  // namespace pixmura::platform
