#include "host/progress_display.hpp"

#include <algorithm>

namespace pixmura::host {

ProgressDisplay::ProgressDisplay(Style style, std::ostream& out, int columns)
    : style_(style), out_(out), columns_(columns) {}

void ProgressDisplay::update(int pct, const std::string& label) {
  pct = std::clamp(pct, 0, 100);
  if (style_ == Style::Quiet || (pct == shown_ && label == shownLabel_)) return;
  if (style_ == Style::Lines) {
    // A log or a pipe takes a line per tenth, not one per row of a tall picture.
    if (shown_ >= 0 && pct / 10 <= shown_ / 10) return;
    shown_ = pct;
    out_ << "progress " << pct << "% " << label << '\n' << std::flush;
    return;
  }
  shown_ = pct;
  shownLabel_ = label;
  // "[#####-----] 35% sprite", as wide as the terminal allows.
  const std::string tail = " " + std::string(pct < 10 ? "  " : pct < 100 ? " " : "") +
                           std::to_string(pct) + "% " + label;
  const int width = std::max(10, columns_ - 3 - static_cast<int>(tail.size()) - 1);
  const int done = width * pct / 100;
  out_ << "\r[" << std::string(static_cast<std::size_t>(done), '#')
       << std::string(static_cast<std::size_t>(width - done), '-') << "]" << tail << std::flush;
}

void ProgressDisplay::finish() {
  if (style_ == Style::Bar && shown_ >= 0) out_ << '\n' << std::flush;
}

}  // namespace pixmura::host
