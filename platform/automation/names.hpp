#pragma once
// Automation names (members, controls, persisted properties) compare without
// regard to ASCII case, as late-bound objects look them up.
#include <cstddef>
#include <string>
#include <string_view>

namespace pixmura::platform {

bool namesEqual(std::string_view a, std::string_view b) noexcept;

// A name (a file, a member) as a message shows it: whole up to kNameInMessageBytes
// bytes; a longer one keeps its start and its end, each kNameEndBytes at most and
// cut between UTF-8 characters, around "...", so a user still sees which it is.
inline constexpr std::size_t kNameInMessageBytes = 200;
inline constexpr std::size_t kNameEndBytes = 96;
std::string nameInMessage(std::string_view name);

}  // namespace pixmura::platform
