#include "platform/dialogs/win32/module_instance.hpp"

namespace pixmura::platform {

HINSTANCE moduleInstance() {
  static const char marker = 0;  // any address inside the module names it
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&marker), &module);
  return module;
}

}  // namespace pixmura::platform
