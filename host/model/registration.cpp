#include "host/model/registration.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "host/report/error_report.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "pixmura/platform/hosting/class_registry.hpp"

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
