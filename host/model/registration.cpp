#include "host/model/registration.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/model/library_link.hpp"
#include "host/report/error_report.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "platform/hosting/class_registry.hpp"
#include "platform/hosting/object_creation.hpp"

namespace pixmura::host {

namespace {

void check(platform::HResult result, const char* what) {
  if (platform::succeeded(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  throw std::runtime_error(std::string(what) + " failed with " + code + " for " +
                           platform::registryLocation());
}

}  // namespace

std::optional<std::string> registeredLibrary() {
  return about(platform::registryLocation(), [] { return platform::registeredServer(progId()); });
}

namespace {

// The library file the registry names, when it is there. A registry that cannot
// be read, a library file that is not there, or a library built from other
// headers (another checkout's, say), is said, and the program goes on with its
// own library.
std::optional<std::string> libraryTheRegistryNames() {
  try {
    auto registered = registeredLibrary();
    if (!registered) return std::nullopt;
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(*registered, ignored)) {
      printWarning("the registry names " + *registered +
                   ", which is not there; the control comes from " + libraryFile());
      return std::nullopt;
    }
    if (!platform::isOtherBuild(*registered, classId())) return registered;
    printWarning("the registry names " + *registered +
                 ", a build of another version; the control comes from " + libraryFile());
  } catch (const platform::AutomationError& e) {
    printWarning(errorLine(e, subjectOf(e)) + "; the control comes from " + libraryFile());
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<platform::HostedControl> newControl(std::string_view progId) {
  if (const auto registered = libraryTheRegistryNames())
    return about(*registered, [progId] { return platform::createObject(progId); });
  return platform::createObjectFromLibrary(libraryFile(), classId());
}

void registerLibrary() {
  // A registry that cannot be read says why before the export only fails.
  registeredLibrary();
  check(DllRegisterServer(), "DllRegisterServer");
}

bool unregisterLibrary() {
  if (!registeredLibrary()) return false;
  check(DllUnregisterServer(), "DllUnregisterServer");
  return true;
}

}  // namespace pixmura::host
