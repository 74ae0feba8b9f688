#pragma once
// The About dialog: one per loaded library, shared by every control.
#include <cstdint>
#include <memory>
#include <string>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::about {

// Creates the dialog on first use and shows it modeless: loads it when closed,
// brings it to the front when open. Returns at once.
void About();

// A dialog of its own as a load leaves it, never shown: for a host that draws the
// box where the library's own dialog is out of its reach.
std::unique_ptr<platform::DialogWindow> loadedCopy();

// "Version 1.1.0" for 1, 1, 0: plain decimal numbers, no blanks.
std::string versionLine(std::int16_t major, std::int16_t minor, std::int16_t revision);

}  // namespace pixmura::about
