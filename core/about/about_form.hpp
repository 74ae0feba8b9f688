#pragma once
// frmAbout: its design-time layout and its handlers.
#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::about {

platform::DialogDesign aboutDesign();

// Sets the captions from the library's build settings; runs on every load.
void Form_Load(platform::DialogWindow& frmAbout);
// OK by mouse, Enter or Escape.
void cmdOK_Click(platform::DialogWindow& frmAbout);

}  // namespace pixmura::about
