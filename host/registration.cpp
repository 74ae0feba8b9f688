/*
 * Keeps the registry naming the library file this program runs with. ensureRegistered goes from
 * the control's ProgID to its class id and on to the registered file, and compares that with the
 * file dladdr reports. Registering is left to the library's own export, whose result code check
 * turns into an exception.
 */
#include "host/registration.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "control/library_exports.hpp"
#include "control/type_library.hpp"

namespace pixmura::host {

namespace {

namespace fs = std::filesystem;

// The code is printed as "0x" and eight hex digits, which with the ending zero takes 11 of the 16
// characters.
void check(platform::HResult result, const char* what) {
  if (platform::succeeded(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  throw std::runtime_error(std::string(what) + " failed with " + code + " for " +
                           registryFile().string());
}

bool sameFile(const std::string& a, const std::string& b) {
  // With an error code, a path that cannot be examined gives false instead of an exception, so an
  // entry for a deleted library counts as another file.
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

}  // namespace

fs::path registryFile() { return platform::RegistryFile::defaultLocation(); }

std::string linkedLibrary() {
  Dl_info info{};
  // dladdr finds the loaded file that contains this export; the path is then made absolute so that
  // it does not depend on the working directory.
  if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 || !info.dli_fname)
    throw std::runtime_error("cannot tell which Pixmura library this program runs with");
  return fs::absolute(info.dli_fname).string();
}

void ensureRegistered() {
  const auto registry = platform::RegistryFile::load(registryFile());
  const auto clsid = registry.get(std::string(typelib::progId()) + "\\CLSID");
  // Without a class id there is no second key to look up.
  const auto library =
      clsid ? registry.get("CLSID\\" + *clsid + "\\InprocServer32") : std::nullopt;
  const std::string ours = linkedLibrary();
  if (library && sameFile(*library, ours)) return;
  if (library)
    std::cerr << "pixmura: the registry named " << *library << "; registering " << ours
              << " instead\n";
  registerLibrary();
}

void registerLibrary() { check(DllRegisterServer(), "DllRegisterServer"); }
void unregisterLibrary() { check(DllUnregisterServer(), "DllUnregisterServer"); }

}  // namespace pixmura::host
