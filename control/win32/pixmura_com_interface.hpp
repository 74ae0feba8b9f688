#pragma once
// The control's interfaces as COM declares them: widl's header of the IDL that
// the interface table prints (control/win32/sources.cmake).
#include <windows.h>

// <windows.h> makes LoadBitmap a macro; the interface's member keeps its name.
#undef LoadBitmap
#include <pixmura_idl.h>
