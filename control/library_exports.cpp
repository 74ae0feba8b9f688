#include "control/library_exports.hpp"

#include <exception>
#include <filesystem>

#include "control/pixmura_object.hpp"
#include "control/type_library.hpp"
#include "platform/hosting/app_info.hpp"

namespace pixmura {

namespace {

using platform::HResult;

std::string braced(std::string_view guid) { return "{" + std::string(guid) + "}"; }

template <typename Change>
HResult changeRegistry(Change change) {
  try {
    const auto file = platform::RegistryFile::defaultLocation();
    auto registry = platform::RegistryFile::load(file);
    for (const auto& entry : registrationEntries(platform::App::LibraryFile())) change(registry, entry);
    registry.save(file);
    return platform::HResult::Ok;
  } catch (const std::exception&) {
    return platform::HResult::RegistrationFailed;
  }
}

platform::FunctionClassFactory& pixmuraFactory() {
  static platform::FunctionClassFactory factory(&PixmuraObject::create);
  return factory;
}

}  // namespace

std::vector<platform::RegistryEntry> registrationEntries(const std::string& libraryPath) {
  const auto& lib = typelib::pixmuraTypeLibrary();
  const std::string clsid = "CLSID\\" + braced(typelib::controlClass().guid);
  const std::string progId(typelib::progId());
  const std::string version =
      std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
  const std::string typeLib = "TypeLib\\" + braced(lib.guid) + "\\" + version;
  const std::string folder = std::filesystem::path(libraryPath).parent_path().string();
  std::vector<platform::RegistryEntry> entries{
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
  for (const auto* type : {&typelib::defaultInterface(), &typelib::eventInterface()}) {
    const std::string key = "Interface\\" + braced(type->guid);
    entries.push_back({key, std::string(type->name)});
    entries.push_back({key + "\\TypeLib", braced(lib.guid)});
  }
  return entries;
}

}  // namespace pixmura

using pixmura::platform::Guid;
using pixmura::platform::HResult;

extern "C" HResult DllRegisterServer() {
  return pixmura::changeRegistry(
      [](auto& registry, const auto& entry) { registry.set(entry.first, entry.second); });
}

extern "C" HResult DllUnregisterServer() {
  return pixmura::changeRegistry(
      [](auto& registry, const auto& entry) { registry.erase(entry.first); });
}

extern "C" HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** object) {
  if (!object) return pixmura::platform::HResult::InvalidPointer;
  *object = nullptr;
  if (!clsid || !iid) return pixmura::platform::HResult::InvalidPointer;
  if (*clsid != Guid::parse(pixmura::typelib::controlClass().guid))
    return pixmura::platform::HResult::ClassNotAvailable;
  if (*iid != pixmura::platform::kClassFactoryIid) return pixmura::platform::HResult::NoInterface;
  *object = static_cast<pixmura::platform::ClassFactory*>(&pixmura::pixmuraFactory());
  return pixmura::platform::HResult::Ok;
}

extern "C" HResult DllCanUnloadNow() { return pixmura::platform::ServerCounts::canUnloadNow(); }
