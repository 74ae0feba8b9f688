/*
 * Finds the module holding this code through the address of one of its own functions, then asks
 * Windows for its file name.
 */
#include "platform/hosting/win32/module_file.hpp"

namespace pixmura::platform {

HMODULE ownModule() noexcept {
  HMODULE module = nullptr;
  // The reference count stays unchanged, so callers must not free the handle.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ownModule), &module);
  return module;
}

std::wstring ownModuleFileName() {
  // The length is unknown in advance: grow until the name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(ownModule(), name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means a cut name: 260 in a buffer of 260 retries with 520.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace pixmura::platform
