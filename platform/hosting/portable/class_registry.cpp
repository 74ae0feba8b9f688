#include "pixmura/platform/hosting/class_registry.hpp"

#include "pixmura/platform/hosting/guid.hpp"
#include "platform/hosting/portable/registry_file.hpp"

namespace pixmura::platform {

std::string registryLocation() { return RegistryFile::defaultLocation().string(); }

std::optional<std::string> registeredServer(std::string_view progIdOrClsid) {
  const RegistryFile registry = RegistryFile::load(RegistryFile::defaultLocation());
  const auto guid = Guid::parse(progIdOrClsid);
  const std::optional<std::string> clsid =
      guid ? std::optional(guid->text()) : registry.get(std::string(progIdOrClsid) + "\\CLSID");
  if (!clsid) return std::nullopt;
  return registry.get("CLSID\\" + *clsid + "\\InprocServer32");
}

}  // namespace pixmura::platform
