// The terminal queries of host/progress_display.hpp on the Windows console.
#include <windows.h>
#include <io.h>

#include "host/progress_display.hpp"

namespace pixmura::host {

ProgressDisplay::Style ProgressDisplay::styleFor(bool quiet, int fileDescriptor) {
  if (quiet) return Style::Quiet;
  return _isatty(fileDescriptor) ? Style::Bar : Style::Lines;
}

// Gives 80 when the descriptor is no console, as with output redirected to a file.
int terminalColumns(int fileDescriptor) {
  CONSOLE_SCREEN_BUFFER_INFO console{};
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor));
  // The edges are inclusive and describe the visible part, not the scrollback buffer: 0 to 119
  // makes 120 columns.
  if (GetConsoleScreenBufferInfo(handle, &console) &&
      console.srWindow.Right > console.srWindow.Left)
    return console.srWindow.Right - console.srWindow.Left + 1;
  return 80;
}

}  // namespace pixmura::host
