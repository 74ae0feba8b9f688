#pragma once
// OLE's registration of a type library: its TypeLib key, and the Interface keys
// of the interfaces it describes, which OLE's own marshaler then serves.
#include <string>

#include "pixmura/platform/hosting/hresult.hpp"

namespace pixmura::platform {

// Registers the type library that file carries (resource 1 of a library), with
// the file's folder as the folder of its help file.
HResult registerTypeLibrary(const std::string& file) noexcept;
// Removes what registerTypeLibrary wrote for the type library in file.
HResult unregisterTypeLibrary(const std::string& file) noexcept;

}  // namespace pixmura::platform
