#include "platform/com/wide_text.hpp"

#include <windows.h>
#include <oleauto.h>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

std::wstring wideOf(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                      length, nullptr, nullptr);
  return narrow;
}

std::string utf8OfBstr(BSTR text) { return utf8Of({text, SysStringLen(text)}); }

BSTR newBstr(std::string_view text) {
  const std::wstring wide = wideOf(text);
  BSTR bstr = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!bstr) raiseRuntimeError(RuntimeError::OutOfMemory);
  return bstr;
}

}  // namespace pixmura::platform
