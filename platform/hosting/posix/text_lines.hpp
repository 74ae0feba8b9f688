#pragma once
// The line-based text files of the portable backend (the registry, saved property
// bags): lines end in LF or CR LF, are numbered from 1, and a line that cannot be
// read is reported with the file it came from and its number.
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

// Calls each(line, number) with every line, its line end removed.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line, number);
  }
}

// The runtime's text for the error, then where: "Invalid file format: registry, line 3".
[[noreturn]] void raiseAtLine(RuntimeError error, std::string_view source, std::size_t line);

}  // namespace pixmura::platform
