#pragma once
// The About dialog: one per loaded library, shared by every control.

namespace pixmura::about {

// Creates the dialog on first use and shows it modeless: loads it when closed,
// brings it to the front when open. Returns at once.
void About();

}  // namespace pixmura::about
