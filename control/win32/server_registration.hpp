#pragma once
// What the library registers of itself in the registry's classes: the class as
// an in-process control of the apartment threading model, its ProgID, and the
// type library with its interfaces, which OLE registers from the library's own
// resource.
#include <objbase.h>

namespace pixmura::win32 {

// OLEMISC flags of the control, as IOleObject::GetMiscStatus answers them.
inline constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                     OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

// S_OK, or on failure the result of 70 "Permission denied" or 75 "Path/File
// access error" with the thread's error object naming the key or file
// (SELFREG_E_CLASS / SELFREG_E_TYPELIB when there is no such error); a failed
// registration leaves nothing of itself behind.
HRESULT registerPixmura() noexcept;
// Removes exactly what registerPixmura writes; results as registerPixmura's.
HRESULT unregisterPixmura() noexcept;

}  // namespace pixmura::win32
