/*
 * Finds the control's library from the running program's own path, loads it and calls its
 * registration export. Each failure is thrown as a std::runtime_error that names the library: one
 * that does not load, one without the export, and an export that returns a failure code.
 */
#include "host/windows/registration.hpp"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "host/windows/com_apartment.hpp"
#include "pixmura/platform/automation/com/wide_text.hpp"

namespace pixmura::host::windows {

namespace {

std::filesystem::path programFile() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // A path that does not fit is cut and the returned length equals the buffer size, so only a
    // smaller length is complete; otherwise the buffer doubles, from 260 to 520 and so on.
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) return std::filesystem::path(name.substr(0, length));
    name.resize(name.size() * 2);
  }
}

std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and writes its address into the pointer,
  // hence the cast and the LocalFree below.
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? platform::utf8Of(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

}  // namespace

std::string controlLibrary() {
  return platform::utf8Of((programFile().parent_path() / L"pixmura.dll").wstring());
}

void registerControlLibrary(bool unregister) {
  enterApartment();
  const std::string library = controlLibrary();
  const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  HMODULE module = LoadLibraryExW(platform::wideOf(library).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module)
    throw std::runtime_error("cannot load " + library + ": " + systemMessage(GetLastError()));
  using Export = HRESULT(STDAPICALLTYPE*)();
  const FARPROC found = GetProcAddress(module, exportName);
  const HRESULT result =
      found ? reinterpret_cast<Export>(reinterpret_cast<void (*)()>(found))() : E_NOINTERFACE;
  // Unloaded before either throw below, so a failed registration does not leave the library
  // loaded.
  FreeLibrary(module);
  if (!found) throw std::runtime_error(library + " has no " + exportName);
  if (FAILED(result)) {
    char code[16];
    // Ten characters and the terminator, as in 0x80004005, fit the 16 of the buffer.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw std::runtime_error(std::string(exportName) + " of " + library + " failed with " + code);
  }
}

}  // namespace pixmura::host::windows
