#pragma once
// Ordering names as they compare: without regard to ASCII case (the registry's
// keys, the property bag's names).
#include <string_view>

#include "platform/automation/names.hpp"

namespace pixmura::platform {

bool namesLess(std::string_view a, std::string_view b) noexcept;

// Orders a map by name; looks up by any string type.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return namesLess(a, b); }
};

}  // namespace pixmura::platform
