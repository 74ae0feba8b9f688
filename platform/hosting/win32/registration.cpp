/*
 * Writes and removes a server's registry entries and looks up the library registered for a class.
 * The two writers are noexcept and turn standard exceptions into RegistrationFailed, while
 * findServer reports an absent registration as an empty optional.
 */
#include "platform/hosting/registration.hpp"

#include <objbase.h>

#include <exception>
#include <vector>

#include "platform/com/wide_text.hpp"
#include "platform/hosting/win32/classes_root.hpp"
#include "platform/hosting/win32/com_guid.hpp"

namespace pixmura::platform {

HResult registerServer(std::span<const RegistryEntry> entries) noexcept {
  try {
    std::vector<ClassesRootValue> values;
    values.reserve(entries.size());
    // The full list is built first, so running out of memory here leaves the registry untouched.
    for (const RegistryEntry& entry : entries) values.push_back({entry.key, {}, entry.value});
    writeClassesRoot(values);
    return HResult::Ok;
  } catch (const std::exception&) {
    return HResult::RegistrationFailed;
  }
}

HResult unregisterServer(std::span<const std::string> keys) noexcept {
  try {
    removeClassesRoot(keys);
    return HResult::Ok;
  } catch (const std::exception&) {
    return HResult::RegistrationFailed;
  }
}

std::optional<RegisteredServer> findServer(std::string_view progIdOrClsid) {
  // OLE reads a ProgID's class from the registry and takes a class id as it is.
  CLSID clsid{};
  if (FAILED(CLSIDFromString(wideOf(progIdOrClsid).c_str(), &clsid))) return std::nullopt;
  const Guid classId = guidOf(clsid);
  // Only an in-process server counts: a class registered solely with a local server is not found.
  auto library = readClassesRoot("CLSID\\" + classId.text() + "\\InprocServer32");
  if (!library) return std::nullopt;
  return RegisteredServer{classId, std::move(*library)};
}

}  // namespace pixmura::platform
