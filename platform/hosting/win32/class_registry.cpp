#include "platform/hosting/class_registry.hpp"

#include "platform/hosting/registration.hpp"

namespace pixmura::platform {

// Classes are registered in the registry's classes, where COM looks them up.
std::string registryLocation() { return "HKEY_CLASSES_ROOT"; }

std::optional<std::string> registeredServer(std::string_view progIdOrClsid) {
  const std::optional<RegisteredServer> server = findServer(progIdOrClsid);
  if (!server) return std::nullopt;
  return server->libraryFile;
}

}  // namespace pixmura::platform
