/*
 * Registers and unregisters the type library carried by a file. Both operations load the library
 * without side effects, pass it or its attributes to OLE and release it again. Failures,
 * exceptions included, come back as RegistrationFailed because both functions are noexcept.
 */
#include "platform/hosting/win32/type_library_registration.hpp"

#include <ole2.h>
#include <oleauto.h>

#include <exception>

#include "pixmura/platform/automation/com/wide_text.hpp"

namespace pixmura::platform {

namespace {

// REGKIND_NONE keeps the load from writing to the registry, so unregistering does not register
// first. Returns null on failure; otherwise the caller owns one reference.
ITypeLib* loadUnregistered(const std::wstring& file) {
  ITypeLib* library = nullptr;
  return SUCCEEDED(LoadTypeLibEx(file.c_str(), REGKIND_NONE, &library)) ? library : nullptr;
}

// C:\App\control.ocx gives C:\App; a name without a backslash gives an empty folder.
std::wstring folderOf(const std::wstring& file) {
  const std::size_t separator = file.find_last_of(L'\\');
  return separator == std::wstring::npos ? std::wstring() : file.substr(0, separator);
}

}  // namespace

HResult registerTypeLibrary(const std::string& file) noexcept {
  try {
    std::wstring path = wideOf(file);
    std::wstring helpFolder = folderOf(path);
    ITypeLib* library = loadUnregistered(path);
    if (!library) return HResult::RegistrationFailed;
    const HRESULT result = RegisterTypeLib(library, path.data(), helpFolder.data());
    library->Release();
    return SUCCEEDED(result) ? HResult::Ok : HResult::RegistrationFailed;
  } catch (const std::exception&) {
    return HResult::RegistrationFailed;
  }
}

HResult unregisterTypeLibrary(const std::string& file) noexcept {
  try {
    ITypeLib* library = loadUnregistered(wideOf(file));
    if (!library) return HResult::RegistrationFailed;
    TLIBATTR* attributes = nullptr;
    HRESULT result = library->GetLibAttr(&attributes);
    if (SUCCEEDED(result)) {
      // OLE identifies the registration by these five attributes, read from the file itself, so
      // the file must still be loadable when it is unregistered.
      result = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                                 attributes->lcid, attributes->syskind);
      // The attributes belong to the library and must be given back before its reference is
      // released.
      library->ReleaseTLibAttr(attributes);
    }
    library->Release();
    return SUCCEEDED(result) ? HResult::Ok : HResult::RegistrationFailed;
  } catch (const std::exception&) {
    return HResult::RegistrationFailed;
  }
}

}  // namespace pixmura::platform
