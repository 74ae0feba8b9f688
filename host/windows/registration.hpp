#pragma once
// The control's library on Windows: pixmura.dll beside this program,
// registered and unregistered through its own exports, as regsvr32 does.
#include <string>

namespace pixmura::host::windows {

std::string controlLibrary();
// Calls DllRegisterServer, or DllUnregisterServer; raises on failure.
void registerControlLibrary(bool unregister);

}  // namespace pixmura::host::windows
