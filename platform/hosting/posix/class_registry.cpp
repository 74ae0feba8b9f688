#include "platform/hosting/class_registry.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/hosting/posix/registry_file.hpp"
#include "platform/hosting/registration.hpp"

namespace pixmura::platform {

std::string registryLocation() {
  return atInterface([] { return RegistryFile::defaultLocation().string(); });
}

std::optional<std::string> registeredServer(std::string_view progIdOrClsid) {
  return atInterface([&]() -> std::optional<std::string> {
    const std::optional<RegisteredServer> server = findServer(progIdOrClsid);
    if (!server) return std::nullopt;
    return server->libraryFile;
  });
}

}  // namespace pixmura::platform
