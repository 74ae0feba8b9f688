#pragma once
// The four exports of the control library, with C linkage, as a host finds them
// with dlsym. Registration writes to and removes from the registry file
// (platform/hosting/registry_file.hpp).
#include <string>
#include <vector>

#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/portable/registry_file.hpp"

extern "C" {
// Ok, or RegistrationFailed when the registry file cannot be read or written.
pixmura::platform::HResult DllRegisterServer();
// Removes exactly the entries registration writes; Ok, or RegistrationFailed.
pixmura::platform::HResult DllUnregisterServer();
// The factory of Pixmura for its class id, else ClassNotAvailable; NoInterface
// for an interface other than the class factory's.
pixmura::platform::HResult DllGetClassObject(const pixmura::platform::Guid* clsid,
                                             const pixmura::platform::Guid* iid, void** object);
// Ok when no instance and no factory lock remains, False otherwise.
pixmura::platform::HResult DllCanUnloadNow();
}

namespace pixmura {

// The entries registration writes for the library file at libraryPath.
std::vector<platform::RegistryEntry> registrationEntries(const std::string& libraryPath);

}  // namespace pixmura
