#pragma once
// The four exports of the control library, with C linkage: what a host or the
// platform's object creation finds in the library file. Registration names this
// library's own file as the control's server.
#include "pixmura/export.hpp"
#include "pixmura/platform/hosting/guid.hpp"
#include "pixmura/platform/hosting/hresult.hpp"

extern "C" {
// S_OK, or SELFREG_E_CLASS when the registry cannot be read or written.
PIXMURA_API pixmura::platform::HResult DllRegisterServer();
// Removes exactly the entries registration writes; S_OK, or SELFREG_E_CLASS.
PIXMURA_API pixmura::platform::HResult DllUnregisterServer();
// The factory of Pixmura for its class id, else CLASS_E_CLASSNOTAVAILABLE;
// E_NOINTERFACE for an interface other than the class factory's.
PIXMURA_API pixmura::platform::HResult DllGetClassObject(const pixmura::platform::Guid* clsid,
                                                         const pixmura::platform::Guid* iid,
                                                         void** object);
// S_OK when no instance and no factory lock remains, S_FALSE otherwise.
PIXMURA_API pixmura::platform::HResult DllCanUnloadNow();
}
