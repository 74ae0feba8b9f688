#pragma once
// The About dialog as a host finds it: by watching the dialogs that are shown.
#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::testing {

// The About dialog shown last in this program, whether still open or closed
// since; null before any is shown.
platform::DialogWindow* aboutDialog();

}  // namespace pixmura::testing
