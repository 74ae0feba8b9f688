// The terminal queries of host/progress_display.hpp on a POSIX terminal.
#include <sys/ioctl.h>
#include <unistd.h>

#include "host/progress_display.hpp"

namespace pixmura::host {

ProgressDisplay::Style ProgressDisplay::styleFor(bool quiet, int fileDescriptor) {
  if (quiet) return Style::Quiet;
  return isatty(fileDescriptor) ? Style::Bar : Style::Lines;
}

int terminalColumns(int fileDescriptor) {
  winsize size{};
  if (ioctl(fileDescriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

}  // namespace pixmura::host
