/*
 * Writes and removes the control's registry entries, the class first and the type library second.
 * Registration and removal derive their keys from the same list, classValues, so an entry added
 * there is also cleaned up. Exceptions end here as SELFREG codes.
 */
#include "control/win32/server_registration.hpp"

#include <olectl.h>

#include <string>
#include <vector>

#include "control/registration_entries.hpp"
#include "platform/hosting/app_info.hpp"
#include "platform/hosting/win32/classes_root.hpp"
#include "platform/hosting/win32/type_library_registration.hpp"

namespace pixmura::win32 {

namespace {

using platform::ClassesRootValue;

// The class's entries, with the threading model of its server and its OLE
// status; the type library and the interfaces are OLE's to register.
std::vector<ClassesRootValue> classValues(const std::string& libraryFile) {
  std::vector<ClassesRootValue> values;
  for (auto& entry : classEntries(libraryFile)) values.push_back({std::move(entry.key), {}, std::move(entry.value)});
  const std::string clsid = classKey();
  values.push_back({clsid + "\\InprocServer32", "ThreadingModel", "Apartment"});
  values.push_back({clsid + "\\MiscStatus", {}, "0"});
  // The subkey 1 is DVASPECT_CONTENT, the aspect the control draws; its flags add up to 131473,
  // written as decimal text. Other aspects fall back to the 0 above.
  values.push_back({clsid + "\\MiscStatus\\1", {}, std::to_string(kMiscStatus)});
  return values;
}

std::vector<std::string> classKeys(const std::string& libraryFile) {
  std::vector<std::string> keys;
  for (auto& value : classValues(libraryFile))
    if (keys.empty() || keys.back() != value.key) keys.push_back(std::move(value.key));
  return keys;
}

bool ok(platform::HResult result) { return platform::succeeded(result); }

}  // namespace

HRESULT registerPixmura() noexcept {
  try {
    const std::string file = platform::App::LibraryFile();
    if (!ok(platform::writeClassesRoot(classValues(file)))) return SELFREG_E_CLASS;
    if (ok(platform::registerTypeLibrary(file))) return S_OK;
    // Takes the class entries out again when the type library cannot be registered.
    platform::removeClassesRoot(classKeys(file));
    return SELFREG_E_TYPELIB;
  } catch (...) {  // the library's file cannot be named, or no memory
    return SELFREG_E_CLASS;
  }
}

HRESULT unregisterPixmura() noexcept {
  try {
    const std::string file = platform::App::LibraryFile();
    const bool classRemoved = ok(platform::removeClassesRoot(classKeys(file)));
    // Attempted even if removing the class failed; the class error is reported first.
    const bool libraryRemoved = ok(platform::unregisterTypeLibrary(file));
    if (!classRemoved) return SELFREG_E_CLASS;
    return libraryRemoved ? S_OK : SELFREG_E_TYPELIB;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

}  // namespace pixmura::win32
