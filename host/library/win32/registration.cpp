#include "host/library/win32/registration.hpp"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "host/library/win32/com_apartment.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/com/wide_text.hpp"
#include "platform/com/com_errors.hpp"

namespace pixmura::host::windows {

namespace {

std::filesystem::path programFile() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length < name.size()) return std::filesystem::path(name.substr(0, length));
    name.resize(name.size() * 2);
  }
}

std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = text ? platform::utf8Of(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

constexpr std::string_view kMachineClasses = "HKEY_CLASSES_ROOT\\";
constexpr std::string_view kUserClasses = "HKEY_CURRENT_USER\\Software\\Classes\\";

// While it lives, HKEY_CLASSES_ROOT is the user's own classes for this process,
// so the library's exports register it for this user only, as installers do
// for a per-user install; OLE registers type libraries there too once told to.
class UserClasses {
 public:
  UserClasses() {
    const LONG opened = RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr,
                                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &classes_, nullptr);
    if (opened != ERROR_SUCCESS || RegOverridePredefKey(HKEY_CLASSES_ROOT, classes_) != ERROR_SUCCESS)
      throw std::runtime_error("cannot open " + std::string(kUserClasses) + ": " + systemMessage(opened));
    using Enable = void(WINAPI*)();
    // Windows 7 and later; without it OLE would write the machine's type library keys.
    if (const FARPROC enable = GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "OaEnablePerUserTLibRegistration"))
      reinterpret_cast<Enable>(reinterpret_cast<void (*)()>(enable))();
  }
  ~UserClasses() {
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    RegCloseKey(classes_);
  }
  UserClasses(const UserClasses&) = delete;
  UserClasses& operator=(const UserClasses&) = delete;

 private:
  HKEY classes_ = nullptr;
};

// The library's error names the key as its process sees it; for a per-user
// registration that is the user's classes.
[[noreturn]] void raiseWithUserClasses(const platform::AutomationError& error) {
  std::string text = error.Description();
  if (const auto at = text.find(kMachineClasses); at != std::string::npos)
    text.replace(at, kMachineClasses.size(), kUserClasses);
  throw platform::AutomationError(error.Number(), error.Source(), text, error.HelpFile(), error.HelpContext());
}

HRESULT callExport(HMODULE module, const char* exportName, const std::string& library) {
  using Export = HRESULT(STDAPICALLTYPE*)();
  const FARPROC found = GetProcAddress(module, exportName);
  if (!found) throw std::runtime_error(library + " has no " + exportName);
  return reinterpret_cast<Export>(reinterpret_cast<void (*)()>(found))();
}

}  // namespace

std::string controlLibrary() {
  return platform::utf8Of((programFile().parent_path() / L"pixmura.dll").wstring());
}

void registerControlLibrary(bool unregister, bool perUser) {
  enterApartment();
  const std::string library = controlLibrary();
  const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  HMODULE module = LoadLibraryExW(platform::wideOf(library).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!module)
    throw std::runtime_error("cannot load " + library + ": " + systemMessage(GetLastError()));
  HRESULT result = S_OK;
  try {
    std::optional<UserClasses> userClasses;
    if (perUser) userClasses.emplace();
    result = callExport(module, exportName, library);
  } catch (...) {
    FreeLibrary(module);
    throw;
  }
  FreeLibrary(module);
  if (SUCCEEDED(result)) return;
  // The library's own errors (70, 75) come with an error object naming the key or file.
  if (HRESULT_FACILITY(result) == FACILITY_CONTROL) {
    try {
      platform::raiseComError(result);
    } catch (const platform::AutomationError& error) {
      if (perUser) raiseWithUserClasses(error);
      throw;
    }
  }
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  throw std::runtime_error(std::string(exportName) + " of " + library + " failed with " + code);
}

}  // namespace pixmura::host::windows
