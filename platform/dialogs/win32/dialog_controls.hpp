#pragma once
// A dialog's elements as child windows: labels as static text, command buttons
// as push buttons, pictures as picture boxes; lines are drawn by the dialog
// itself. Each child's id is its element's place in the model's elements.
#include <windows.h>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

int controlIdOf(const DialogWindow& model, const DialogElement& element);
// Null for an id that names no element.
const DialogElement* elementOfControl(const DialogWindow& model, int controlId);

// Made in tab order, so that the window system's Tab follows it too.
void createControls(HWND dialog, const DialogWindow& model, HFONT font);

}  // namespace pixmura::platform
