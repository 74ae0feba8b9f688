#pragma once
// The module this code was loaded from: the control library, or the program
// that links it statically.
#include <windows.h>

#include <string>

namespace pixmura::platform {

HMODULE ownModule() noexcept;
// Its full file name; empty when the system cannot name it.
std::wstring ownModuleFileName();

}  // namespace pixmura::platform
