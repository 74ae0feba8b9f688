#pragma once
// Progress as the pixmura program shows it: a bar redrawn in place on a terminal,
// a plain line per tenth of the way otherwise, or nothing.
#include <cstdint>
#include <ostream>
#include <string>

namespace pixmura::host {

class ProgressDisplay {
 public:
  enum class Style { Bar, Lines, Quiet };

  // A bar when the file descriptor is a terminal, lines otherwise; nothing if quiet.
  static Style styleFor(bool quiet, int fileDescriptor);

  ProgressDisplay(Style style, std::ostream& out, int columns);
  // Shows pct (0..100) with a label for the current step; repeats are not shown
  // again, and lines only when pct reaches a tenth not shown yet.
  void update(int pct, const std::string& label);
  // Ends the bar's line.
  void finish();

 private:
  Style style_;
  std::ostream& out_;
  int columns_;
  int shown_ = -1;
  std::string shownLabel_;
};

// The terminal's width, or 80 when it cannot be told.
int terminalColumns(int fileDescriptor);

}  // namespace pixmura::host
