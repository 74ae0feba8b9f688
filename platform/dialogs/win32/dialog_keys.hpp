#pragma once
// The dialog keys (Tab, Enter, Escape, arrows, Space) of our dialogs, in any
// message loop. A control library cannot count on its host's loop to call
// IsDialogMessage for windows it knows nothing of, so while one of our dialogs
// is open on a thread, a hook on the thread's message retrieval gives it the
// keyboard messages meant for it and turns them into WM_NULL for the host. A
// host that calls IsDialogMessage itself finds nothing left to do twice.
#include <windows.h>

namespace pixmura::platform {

// Counted: the hook stays while one of our dialogs is open on the thread.
void startDialogKeys();
void stopDialogKeys();

// True when the message was a keyboard message for one of our dialogs, which has
// now handled it (translated and dispatched).
bool isDialogMessage(MSG& message);

}  // namespace pixmura::platform
