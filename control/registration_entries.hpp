#pragma once
// The registry entries of the control's class that every backend registers: the
// class with its server, ProgID, type library, version and toolbox image, and
// the ProgID naming the class. Each backend adds what its registry needs besides.
#include <string>
#include <vector>

#include "platform/hosting/registration.hpp"

namespace pixmura {

// "{...}", as the registry writes identifiers.
std::string bracedGuid(std::string_view guid);
// "CLSID\{...}"
std::string classKey();
// "28.0"
std::string typeLibraryVersion();

// For the library file at libraryFile.
std::vector<platform::RegistryEntry> classEntries(const std::string& libraryFile);

std::vector<std::string> keysOf(std::vector<platform::RegistryEntry> entries);

}  // namespace pixmura
