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

// S_OK, or SELFREG_E_CLASS / SELFREG_E_TYPELIB; a failed registration leaves
// nothing of itself behind.
HRESULT registerPixmura() noexcept;
// Removes exactly what registerPixmura writes; S_OK, or SELFREG_E_CLASS /
// SELFREG_E_TYPELIB.
HRESULT unregisterPixmura() noexcept;

}  // namespace pixmura::win32
