#pragma once
// A library loaded for as long as the object lives (LoadLibraryEx's flags: as
// code, or only its resources).
#include <windows.h>

#include <string>

namespace pixmura::testing {

class LoadedModule {
 public:
  LoadedModule(const std::wstring& file, DWORD flags) : module_(LoadLibraryExW(file.c_str(), nullptr, flags)) {}
  ~LoadedModule() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  // Null when the library could not be loaded.
  HMODULE get() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace pixmura::testing
