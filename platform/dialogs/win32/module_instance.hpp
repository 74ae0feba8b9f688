#pragma once
// The module our code lives in (the control library, or a program that links it
// statically): window classes and dialogs are made in its name.
#include <windows.h>

namespace pixmura::platform {

HINSTANCE moduleInstance();

}  // namespace pixmura::platform
