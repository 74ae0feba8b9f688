#pragma once
// A dialog's picture box: a child window that shows a picture at its own size
// from the top-left of its client area, on the dialog's back colour, inside the
// sunken edge the window's extended style gives it. It can take the focus and
// tells its dialog so, as a button does (BN_SETFOCUS).
#include <windows.h>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

// The window class, registered on first use.
const wchar_t* pictureBoxClass();
void unregisterPictureBoxClass();

// The window's extended style for a sunken frame of 0, 1 or 2 pixels.
DWORD pictureBoxEdge(int sunkenFrame);

// What CreateWindowEx's last argument passes to a new picture box.
struct PictureBoxContent {
  PictureRef picture;
  ColorRef backColor;
};

}  // namespace pixmura::platform
