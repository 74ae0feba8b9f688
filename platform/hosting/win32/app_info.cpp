#include "platform/hosting/app_info.hpp"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/win32/module_file.hpp"

namespace pixmura::platform::App {

namespace {

// The library's version resource. A program that links the library statically
// carries none of its own, and gets the build's values instead.
class VersionResource {
 public:
  // The local static is initialised once, even with several threads calling. A failed read is kept
  // too, so it is not tried again.
  static const std::optional<VersionResource>& ofOwnModule() {
    static const std::optional<VersionResource> resource = read(ownModuleFileName());
    return resource;
  }

  const VS_FIXEDFILEINFO& fixed() const { return fixed_; }
  std::optional<std::string> text(std::wstring_view name) const {
    // For ProductName in the default language this gives \StringFileInfo\040904B0\ProductName.
    const std::wstring path = L"\\StringFileInfo\\" + language_ + L"\\" + std::wstring(name);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) return std::nullopt;
    return utf8Of(static_cast<const wchar_t*>(value));
  }

 private:
  static std::optional<VersionResource> read(const std::wstring& file) {
    DWORD ignored = 0;
    // Zero covers both a missing file name and a file without a version resource.
    const DWORD size = file.empty() ? 0 : GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    VersionResource resource;
    resource.data_.resize(size);
    void* fixed = nullptr;
    UINT length = 0;
    // The data must be loaded before it can be queried. The root block is checked for its size
    // because the whole structure is copied out of it next.
    if (!GetFileVersionInfoW(file.c_str(), 0, size, resource.data_.data()) ||
        !VerQueryValueW(resource.data_.data(), L"\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return std::nullopt;
    resource.fixed_ = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    resource.language_ = firstTranslation(resource.data_);
    return resource;
  }

  // The string table of the resource's first language and code page, "040904B0".
  static std::wstring firstTranslation(std::vector<unsigned char>& data) {
    void* value = nullptr;
    UINT length = 0;
    // The length counts bytes, and one pair of 16-bit words takes 4.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < 4)
      return L"040904B0";
    const auto* pair = static_cast<const WORD*>(value);
    // Eight hex digits and the ending zero: language 0x0409 with code page 0x04B0 gives 040904B0.
    wchar_t text[9];
    std::swprintf(text, 9, L"%04X%04X", pair[0], pair[1]);
    return text;
  }

  std::vector<unsigned char> data_;
  VS_FIXEDFILEINFO fixed_{};
  std::wstring language_;
};

const std::optional<VersionResource>& version() { return VersionResource::ofOwnModule(); }

}  // namespace

std::string LibraryFile() {
  const std::wstring file = ownModuleFileName();
  // No file name is an error here, whereas Path() answers "." for it.
  if (file.empty()) raiseRuntimeError(RuntimeError::PathFileAccessError);
  return utf8Of(file);
}

std::string Path() {
  const std::wstring file = ownModuleFileName();
  const std::size_t separator = file.find_last_of(L'\\');
  if (separator == std::wstring::npos) return ".";
  // A drive's root keeps its separator: "C:\".
  const bool root = separator == 2 && file[1] == L':';
  // For "C:\app\x.dll" the separator is at 6 and "C:\app" comes out. For "C:\x.dll" it is at 2 and
  // one more character is kept, as "C:" alone means the drive's current directory.
  return utf8Of(std::wstring_view(file).substr(0, root ? separator + 1 : separator));
}

char PathSeparator() { return '\\'; }
std::string_view FolderSeparators() { return "\\"; }

std::string Title() {
  if (const auto& resource = version())
    if (auto title = resource->text(L"ProductName")) return *title;
  return PIXMURA_TITLE;
}

std::string ProjectName() { return std::string(defaultErrorSource()); }

// The file version reads major.minor.0.revision, as the runtime writes it.
std::int16_t Major() {
  // The high word is the major and the low word the minor number: 0x00020005 reads as 2 and 5.
  return version() ? static_cast<std::int16_t>(HIWORD(version()->fixed().dwFileVersionMS)) : PIXMURA_VERSION_MAJOR;
}
std::int16_t Minor() {
  return version() ? static_cast<std::int16_t>(LOWORD(version()->fixed().dwFileVersionMS)) : PIXMURA_VERSION_MINOR;
}
std::int16_t Revision() {
  return version() ? static_cast<std::int16_t>(LOWORD(version()->fixed().dwFileVersionLS))
                   : PIXMURA_VERSION_REVISION;
}

}  // namespace pixmura::platform::App
