#include "platform/hosting/win32/classes_root.hpp"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

namespace {

// Keys created while writing, so a failure can take them back.
class CreatedKeys {
 public:
  // Goes backwards because parents are noted before their children, and RegDeleteKeyW refuses a
  // key that still has subkeys.
  ~CreatedKeys() {
    if (!kept_)
      for (auto key = created_.rbegin(); key != created_.rend(); ++key) RegDeleteKeyW(HKEY_CLASSES_ROOT, key->c_str());
  }
  void keep() { kept_ = true; }

  void write(const ClassesRootValue& value) {
    const std::wstring path = wideOf(value.key);
    const std::wstring name = wideOf(value.name);
    const std::wstring data = wideOf(value.data);
    createPath(path);
    HKEY key = nullptr;
    if (const LONG opened = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_SET_VALUE, &key);
        opened != ERROR_SUCCESS)
      raiseRegistryError(opened, value.key);
    const auto bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    const LONG written = RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    RegCloseKey(key);
    if (written != ERROR_SUCCESS) raiseRegistryError(written, value.key);
  }

 private:
  // Each missing key on the way is noted, outermost first.
  void createPath(const std::wstring& path) {
    for (std::size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
      const std::wstring prefix = path.substr(0, end);
      HKEY key = nullptr;
      DWORD disposition = 0;
      if (const LONG made = RegCreateKeyExW(HKEY_CLASSES_ROOT, prefix.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_WRITE, nullptr, &key, &disposition);
          made != ERROR_SUCCESS)
        raiseRegistryError(made, utf8Of(prefix));
      RegCloseKey(key);
      if (disposition == REG_CREATED_NEW_KEY) created_.push_back(prefix);
      if (end == std::wstring::npos) return;
    }
  }

  std::vector<std::wstring> created_;
  bool kept_ = false;
};

// Counts separators, so "CLSID\X\Y" has depth 2.
std::size_t depthOf(const std::string& key) { return static_cast<std::size_t>(std::ranges::count(key, '\\')); }

// A key that cannot be opened counts as holding none; the delete that follows then decides whether
// it is missing or a failure.
bool holdsKeys(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD subkeys = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(key);
  return subkeys > 0;
}

}  // namespace

void raiseRegistryError(long systemError, std::string_view subject) {
  const RuntimeError error =
      systemError == ERROR_ACCESS_DENIED ? RuntimeError::PermissionDenied : RuntimeError::PathFileAccessError;
  raiseRuntimeError(error, std::string(runtimeErrorText(static_cast<std::int32_t>(error))) +
                               ": HKEY_CLASSES_ROOT\\" + std::string(subject));
}

void writeClassesRoot(std::span<const ClassesRootValue> values) {
  CreatedKeys created;
  for (const ClassesRootValue& value : values) created.write(value);
  created.keep();
}

void removeClassesRoot(std::span<const std::string> keys) {
  std::vector<std::string> deepestFirst(keys.begin(), keys.end());
  std::ranges::stable_sort(deepestFirst, std::ranges::greater{}, depthOf);
  std::optional<std::pair<LONG, std::string>> failed;
  for (const std::string& key : deepestFirst) {
    const std::wstring path = wideOf(key);
    if (holdsKeys(path)) continue;  // what others put below it stays, and so does it
    const LONG removed = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND && !failed) failed.emplace(removed, key);
  }
  if (failed) raiseRegistryError(failed->first, failed->second);
}

std::optional<std::string> readClassesRoot(std::string_view key) {
  const std::wstring path = wideOf(key);
  DWORD bytes = 0;
  // The first call only asks for the size in bytes; the second fills the buffer.
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  std::wstring data(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, data.data(), &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The size counts the ending zero, which must not become part of the text.
  data.resize(bytes / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return utf8Of(data);
}

}  // namespace pixmura::platform
