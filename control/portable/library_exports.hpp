#pragma once
// The four exports of the control library, with C linkage, as a host finds them
// by name. Registration hands the platform the entries of the library's class,
// ProgID, type library and interfaces (platform/hosting/registration.hpp). None
// lets an exception out: a failure is an error result.
#include "pixmura/config/export.hpp"
#include "pixmura/platform/hosting/guid.hpp"
#include "pixmura/platform/hosting/hresult.hpp"

extern "C" {
// Ok, or RegistrationFailed when the registry cannot be read or written.
PIXMURA_API pixmura::platform::HResult DllRegisterServer() noexcept;
// Removes exactly the entries registration writes; Ok, or RegistrationFailed.
PIXMURA_API pixmura::platform::HResult DllUnregisterServer() noexcept;
// The factory of Pixmura for its class id, else ClassNotAvailable; NoInterface
// for an interface other than the class factory's.
PIXMURA_API pixmura::platform::HResult DllGetClassObject(const pixmura::platform::Guid* clsid,
                                                         const pixmura::platform::Guid* iid,
                                                         void** object) noexcept;
// Ok when no instance and no factory lock remains, False otherwise.
PIXMURA_API pixmura::platform::HResult DllCanUnloadNow() noexcept;
}
