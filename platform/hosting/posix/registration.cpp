#include "platform/hosting/registration.hpp"

#include <exception>

#include "platform/hosting/posix/registry_file.hpp"

namespace pixmura::platform {

namespace {

// Reads the whole file, changes it and saves it whole: a failure on the way
// leaves the file as it was.
template <typename Change>
HResult changeRegistry(Change change) noexcept {
  try {
    const auto file = RegistryFile::defaultLocation();
    auto registry = RegistryFile::load(file);
    change(registry);
    registry.save(file);
    return HResult::Ok;
  } catch (const std::exception&) {  // the file's errors, or no memory
    return HResult::RegistrationFailed;
  }
}

}  // namespace

HResult registerServer(std::span<const RegistryEntry> entries) noexcept {
  return changeRegistry([entries](RegistryFile& registry) {
    for (const auto& entry : entries) registry.set(entry.key, entry.value);
  });
}

HResult unregisterServer(std::span<const std::string> keys) noexcept {
  return changeRegistry([keys](RegistryFile& registry) {
    for (const auto& key : keys) registry.erase(key);
  });
}

std::optional<RegisteredServer> findServer(std::string_view progIdOrClsid) {
  const auto registry = RegistryFile::load(RegistryFile::defaultLocation());
  auto classId = Guid::parse(progIdOrClsid);
  if (!classId) {
    const auto registered = registry.get(std::string(progIdOrClsid) + "\\CLSID");
    if (registered) classId = Guid::parse(*registered);
  }
  if (!classId) return std::nullopt;
  auto library = registry.get("CLSID\\" + classId->text() + "\\InprocServer32");
  if (!library) return std::nullopt;
  return RegisteredServer{*classId, std::move(*library)};
}

}  // namespace pixmura::platform
