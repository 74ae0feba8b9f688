#include "host/model/registration.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "host/model/library_link.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "pixmura/platform/hosting/class_registry.hpp"
#include "pixmura/platform/hosting/object_creation.hpp"

namespace pixmura::host {

namespace {

void check(platform::HResult result, const char* what) {
  if (platform::succeeded(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  throw std::runtime_error(std::string(what) + " failed with " + code + " for " +
                           platform::registryLocation());
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ignored;
  return std::filesystem::equivalent(a, b, ignored);
}

}  // namespace

void ensureRegistered() {
  const auto registered = platform::registeredServer(progId());
  const std::string ours = libraryFile();
  if (registered && sameFile(*registered, ours)) return;
  if (registered)
    std::cerr << "pixmura: the registry named " << *registered << "; registering " << ours
              << " instead\n";
  registerLibrary();
}

std::shared_ptr<platform::HostedControl> newControl(std::string_view progId) {
  ensureRegistered();
  return platform::createObject(progId);
}

void registerLibrary() { check(DllRegisterServer(), "DllRegisterServer"); }
void unregisterLibrary() { check(DllUnregisterServer(), "DllUnregisterServer"); }

}  // namespace pixmura::host
