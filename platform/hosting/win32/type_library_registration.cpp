/*
 * Registers and unregisters the type library a file carries. Both operations first load it through
 * loadUnregistered, so the file must be present and readable for removal too, and both report
 * failures through raiseTypeLibraryError.
 */
#include "platform/hosting/win32/type_library_registration.hpp"

#include <ole2.h>
#include <oleauto.h>

#include "platform/com/com_ref.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

// Both spellings of denied access give PermissionDenied, any other failure PathFileAccessError.
// The file name follows the standard text of the error.
[[noreturn]] void raiseTypeLibraryError(HRESULT result, const std::string& file) {
  const RuntimeError error = result == E_ACCESSDENIED || result == HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)
                                 ? RuntimeError::PermissionDenied
                                 : RuntimeError::PathFileAccessError;
  raiseRuntimeError(error, std::string(runtimeErrorText(static_cast<std::int32_t>(error))) +
                               ": the type library of " + file);
}

ComRef<ITypeLib> loadUnregistered(const std::string& file) {
  ComRef<ITypeLib> library;
  // REGKIND_NONE keeps loading free of registry writes, which matters most when the library is
  // about to be unregistered.
  const HRESULT loaded = LoadTypeLibEx(wideOf(file).c_str(), REGKIND_NONE, library.put());
  if (FAILED(loaded)) raiseTypeLibraryError(loaded, file);
  return library;
}

// C:\Controls\a.ocx gives C:\Controls; a name without a backslash gives an empty folder.
std::wstring folderOf(const std::wstring& file) {
  const std::size_t separator = file.find_last_of(L'\\');
  return separator == std::wstring::npos ? std::wstring() : file.substr(0, separator);
}

}  // namespace

void registerTypeLibrary(const std::string& file) {
  std::wstring path = wideOf(file);
  std::wstring helpFolder = folderOf(path);
  const HRESULT result = RegisterTypeLib(loadUnregistered(file).get(), path.data(), helpFolder.data());
  if (FAILED(result)) raiseTypeLibraryError(result, file);
}

void unregisterTypeLibrary(const std::string& file) {
  const ComRef<ITypeLib> library = loadUnregistered(file);
  TLIBATTR* attributes = nullptr;
  HRESULT result = library->GetLibAttr(&attributes);
  if (SUCCEEDED(result)) {
    // The registration is identified by these five attributes, read from the file itself.
    result = UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum,
                               attributes->lcid, attributes->syskind);
    // Released only after their last use, and whether or not the removal succeeded.
    library->ReleaseTLibAttr(attributes);
  }
  if (FAILED(result)) raiseTypeLibraryError(result, file);
}

}  // namespace pixmura::platform
