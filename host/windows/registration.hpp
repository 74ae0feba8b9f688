#pragma once
// The control's library on Windows: pixmura.dll beside this program,
// registered and unregistered through its own exports, as regsvr32 does.
#include <string>

namespace pixmura::host::windows {

std::string controlLibrary();
// Calls DllRegisterServer, or DllUnregisterServer; perUser: in the user's own
// classes (HKEY_CURRENT_USER\Software\Classes). Raises on failure, with the
// library's error (number, text, the key or file) where it leaves one.
void registerControlLibrary(bool unregister, bool perUser);

}  // namespace pixmura::host::windows
