#pragma once
// The registered classes, as a host looks at them before it creates one: where
// the registrations are kept and which library serves a class.
#include <optional>
#include <string>
#include <string_view>

namespace pixmura::platform {

// Where the registrations are kept, as a message names it. On the portable
// platform that is the registry file: PIXMURA_REGISTRY, else
// $XDG_CONFIG_HOME/pixmura/registry, else ~/.config/pixmura/registry.
std::string registryLocation();

// The library file registered as the in-process server of a class, named by its
// ProgID or class id; nullopt when the class is not registered. A registry that
// cannot be read raises its error (70, 75, 76 or 321).
std::optional<std::string> registeredServer(std::string_view progIdOrClsid);

}  // namespace pixmura::platform
