#pragma once
// Automation names (and the registry's keys, the property bag's names) compare
// without regard to ASCII case.
#include <string_view>

namespace pixmura::platform {

bool namesEqual(std::string_view a, std::string_view b) noexcept;
bool namesLess(std::string_view a, std::string_view b) noexcept;

// Orders a map by name; looks up by any string type.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return namesLess(a, b); }
};

}  // namespace pixmura::platform
