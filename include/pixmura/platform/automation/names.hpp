#pragma once
// Automation names (members, controls, persisted properties) compare without
// regard to ASCII case, as late-bound objects look them up.
#include <string_view>

#include "pixmura/config/export.hpp"

namespace pixmura::platform {

PIXMURA_API bool namesEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace pixmura::platform
