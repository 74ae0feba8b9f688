/*
 * Exports the entry points through which COM registers, unregisters and uses the library as an
 * in-process server. Both registration calls build one list of registry entries from the interface
 * table, and removal keeps only its keys, so the two stay in step. Object creation takes another
 * path: DllGetClassObject hands out a single shared factory, which creates through
 * PixmuraObject::create. Registration failures come back as an HResult, since the exports let no
 * exception out.
 */
#include "pixmura/control/library_exports.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "control/pixmura_object.hpp"
#include "control/type_library.hpp"
#include "platform/hosting/app_info.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/registration.hpp"

namespace pixmura {

namespace {

using platform::HResult;
using platform::RegistryEntry;

std::string braced(std::string_view guid) { return "{" + std::string(guid) + "}"; }

// The entries registration writes for the library file at libraryPath.
std::vector<RegistryEntry> registrationEntries(const std::string& libraryPath) {
  const auto& lib = typelib::pixmuraTypeLibrary();
  // Keys are built from the table's identifiers and version alone. The library's path appears only
  // in values, so a library that has been moved still yields the same keys for removal.
  const std::string clsid = "CLSID\\" + braced(typelib::controlClass().guid);
  const std::string progId(typelib::progId());
  const std::string version =
      std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
  // The version is part of the key: major 2 and minor 1 would end it in "\2.1".
  const std::string typeLib = "TypeLib\\" + braced(lib.guid) + "\\" + version;
  const std::string folder = std::filesystem::path(libraryPath).parent_path().string();
  std::vector<RegistryEntry> entries{
      {clsid, std::string(typelib::controlClass().name)},
      {clsid + "\\InprocServer32", libraryPath},
      {clsid + "\\ProgID", progId},
      {clsid + "\\Control", ""},
      {clsid + "\\TypeLib", braced(lib.guid)},
      {clsid + "\\Version", version},
      {clsid + "\\ToolboxBitmap32", libraryPath + ", 30000"},
      {progId, std::string(typelib::controlClass().name)},
      {progId + "\\CLSID", braced(typelib::controlClass().guid)},
      {typeLib, std::string(lib.name)},
      {typeLib + "\\0\\posix", libraryPath},
      {typeLib + "\\FLAGS", std::to_string(lib.flags)},
      {typeLib + "\\HELPDIR", folder},
  };
  // Both interfaces point back to the type library by its identifier, which is why the loop
  // repeats that entry for each.
  for (const auto* type : {&typelib::defaultInterface(), &typelib::eventInterface()}) {
    const std::string key = "Interface\\" + braced(type->guid);
    entries.push_back({key, std::string(type->name)});
    entries.push_back({key + "\\TypeLib", braced(lib.guid)});
  }
  return entries;
}

// Takes the list by value so that each key can be moved out of it; the order of the entries is
// kept.
std::vector<std::string> keysOf(std::vector<RegistryEntry> entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (auto& entry : entries) keys.push_back(std::move(entry.key));
  return keys;
}

// Naming the library's file and building the entries may raise as well.
template <typename Change>
HResult withRegistrationEntries(Change change) noexcept {
  // The try block covers change as well as the building of the list. Without it, an exception
  // would meet noexcept and end the process.
  try {
    return change(registrationEntries(platform::App::LibraryFile()));
  } catch (...) {
    return HResult::RegistrationFailed;
  }
}

// Built on the first call and kept until the process or library shuts down, so each request
// receives the same factory.
platform::FunctionClassFactory& pixmuraFactory() {
  static platform::FunctionClassFactory factory(&PixmuraObject::create);
  return factory;
}

}  // namespace

}  // namespace pixmura

using pixmura::platform::Guid;
using pixmura::platform::HResult;

extern "C" HResult DllRegisterServer() noexcept {
  return pixmura::withRegistrationEntries(
      [](const auto& entries) { return pixmura::platform::registerServer(entries); });
}

extern "C" HResult DllUnregisterServer() noexcept {
  // The list arrives by value, which lets it be moved into keysOf.
  return pixmura::withRegistrationEntries([](auto entries) {
    return pixmura::platform::unregisterServer(pixmura::keysOf(std::move(entries)));
  });
}

extern "C" HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) noexcept {
  // The result pointer is checked first and then cleared, so every later failure leaves the caller
  // with null. The class is compared before the interface: a request wrong in both gets
  // ClassNotAvailable.
  if (!object) return HResult::InvalidPointer;
  *object = nullptr;
  if (!clsid || !iid) return HResult::InvalidPointer;
  if (*clsid != Guid::parse(pixmura::typelib::controlClass().guid))
    return HResult::ClassNotAvailable;
  // On a match the factory is converted to its ClassFactory base before it becomes a void pointer,
  // because the caller will read the address as that interface.
  if (*iid != pixmura::platform::kClassFactoryIid) return HResult::NoInterface;
  *object = static_cast<pixmura::platform::ClassFactory*>(&pixmura::pixmuraFactory());
  return HResult::Ok;
}

extern "C" HResult DllCanUnloadNow() noexcept {
  return pixmura::platform::ServerCounts::canUnloadNow();
}
