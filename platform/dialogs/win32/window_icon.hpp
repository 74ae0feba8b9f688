#pragma once
// The window icon of a dialog: the design's picture, or fully transparent.
#include <windows.h>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

// The caller destroys it with DestroyIcon; null when Windows cannot make it.
HICON windowIconOf(const WindowIcon& icon);

}  // namespace pixmura::platform
