#pragma once
// Automation names compare without regard to ASCII case.
#include <string_view>

namespace pixmura::platform {

bool namesEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace pixmura::platform
