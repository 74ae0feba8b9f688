#pragma once
// The dialog procedure of our dialog windows: it sets the window up from its
// model and turns what the window system reports into the model's input.
#include <windows.h>

namespace pixmura::platform {

// WM_INITDIALOG's lParam is the window's NativeDialog.
INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pixmura::platform
