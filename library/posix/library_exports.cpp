/*
 * Gives a host its four entry points on POSIX: register, unregister, get the class factory and ask
 * whether the library may unload. Registering and unregistering build the same entry list from the
 * library's own file path; the first hands it on whole, the second only its keys, so a new entry
 * needs adding in one place. The factory is a single shared object that makes its instances
 * through PixmuraObject::create.
 */
#include "pixmura/control/library_exports.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include "library/posix/pixmura_object.hpp"
#include "core/control/registration_entries.hpp"
#include "core/control/type_library.hpp"
#include "platform/hosting/app_info.hpp"
#include "platform/hosting/posix/binary_interface.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/registration.hpp"

namespace pixmura {

namespace {

using platform::HResult;
using platform::RegistryEntry;

// The class's entries, with the type library and the interfaces, which the
// portable registry holds as entries of their own.
std::vector<RegistryEntry> registrationEntries(const std::string& libraryPath) {
  const auto& lib = typelib::pixmuraTypeLibrary();
  // For a guid G and a version V this is TypeLib\{G}\V, the root that the name, file, flags and
  // help folder entries share.
  const std::string typeLib = "TypeLib\\" + bracedGuid(lib.guid) + "\\" + typeLibraryVersion();
  const std::string folder = std::filesystem::path(libraryPath).parent_path().string();
  std::vector<RegistryEntry> entries = classEntries(libraryPath);
  entries.insert(entries.end(), {
      {typeLib, std::string(lib.name)},
      {typeLib + "\\0\\posix", libraryPath},
      {typeLib + "\\FLAGS", std::to_string(lib.flags)},
      {typeLib + "\\HELPDIR", folder},
  });
  for (const auto* type : {&typelib::defaultInterface(), &typelib::eventInterface()}) {
    const std::string key = "Interface\\" + bracedGuid(type->guid);
    entries.push_back({key, std::string(type->name)});
    // Points the interface back to its library by the same guid that the TypeLib key above is
    // built from.
    entries.push_back({key + "\\TypeLib", bracedGuid(lib.guid)});
  }
  return entries;
}

// Naming the library's file and building the entries may raise as well.
template <typename Change>
HResult withRegistrationEntries(Change change) noexcept {
  try {
    return change(registrationEntries(platform::App::LibraryFile()));
  } catch (...) {
    // Whatever is thrown, in building the entries or in change itself, becomes this one result;
    // leaving a noexcept function by exception would end the process.
    return HResult::RegistrationFailed;
  }
}

platform::FunctionClassFactory& pixmuraFactory() {
  // Built on the first request and shared by later ones; the caller gets a pointer it must not
  // delete.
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
  return pixmura::withRegistrationEntries([](auto entries) {
    return pixmura::platform::unregisterServer(pixmura::keysOf(std::move(entries)));
  });
}

extern "C" HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) noexcept {
  // Checked first so that the result can be cleared before the other checks: a refusal further
  // down leaves the caller a null pointer.
  if (!object) return HResult::InvalidPointer;
  *object = nullptr;
  if (!clsid || !iid) return HResult::InvalidPointer;
  if (*clsid != Guid::parse(pixmura::typelib::controlClass().guid))
    return HResult::ClassNotAvailable;
  if (*iid != pixmura::platform::binaryInterfaceId()) return HResult::NoInterface;
  *object = static_cast<pixmura::platform::ClassFactory*>(&pixmura::pixmuraFactory());
  return HResult::Ok;
}

extern "C" HResult DllCanUnloadNow() noexcept {
  return pixmura::platform::ServerCounts::canUnloadNow();
}
