#pragma once
// The About dialog: one per loaded library, shared by every control.
#include <cstdint>
#include <string>

namespace pixmura::about {

// Creates the dialog on first use and shows it modeless: loads it when closed,
// brings it to the front when open. Returns at once.
void About();

// "Version 1.1.0" for 1, 1, 0: plain decimal numbers, no blanks.
std::string versionLine(std::int16_t major, std::int16_t minor, std::int16_t revision);

}  // namespace pixmura::about
