#pragma once
// Where the pixmura program finds the control: the registry file (PIXMURA_REGISTRY,
// else the user's config folder). The program uses the library it was linked
// with, so that its forms and the control share one table of device contexts: on
// first use it registers that library, and re-registers it when the registry names
// another copy.
#include <filesystem>
#include <string>

namespace pixmura::host {

std::filesystem::path registryFile();
// The library file this program runs with.
std::string linkedLibrary();
// Makes the registry name the linked library; says so on stderr when it replaces
// another copy.
void ensureRegistered();
// The library's own exports; raise on failure.
void registerLibrary();
void unregisterLibrary();

}  // namespace pixmura::host
