#include "pixmura/platform/hosting/class_registry.hpp"

#include "platform/hosting/portable/registry_file.hpp"
#include "platform/hosting/registration.hpp"

namespace pixmura::platform {

std::string registryLocation() { return RegistryFile::defaultLocation().string(); }

std::optional<std::string> registeredServer(std::string_view progIdOrClsid) {
  const std::optional<RegisteredServer> server = findServer(progIdOrClsid);
  if (!server) return std::nullopt;
  return server->libraryFile;
}

}  // namespace pixmura::platform
