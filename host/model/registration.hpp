#pragma once
// The registry is the user's: a program run only reads it, as any host does, and
// only the register and unregister commands change it. Registration is the
// library's own export, which names the library's own file.
#include <optional>
#include <string>

namespace pixmura::host {

// The library file the registry names for the control; nothing when the control
// is not registered. A registry that cannot be read raises its error, about the
// registry's file.
std::optional<std::string> registeredLibrary();
// The library's own exports; raise on failure, about the registry's file.
void registerLibrary();
// False, changing nothing, when the registry holds no registration of the control.
bool unregisterLibrary();

}  // namespace pixmura::host
