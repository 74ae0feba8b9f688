/*
 * Converts text between UTF-8 and UTF-16 in two passes, the first to count the units needed and
 * the second to fill a string of that size. The BSTR functions build on these two.
 */
#include "host/windows/wide_text.hpp"

#include <windows.h>

#include <new>

namespace pixmura::host::windows {

std::wstring wideOf(std::string_view text) {
  // The Windows call rejects a length of zero, so empty text returns early.
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

std::string utf8OfBstr(BSTR text) {
  // The stored length is used, so characters after an embedded null are kept.
  return text ? utf8Of(std::wstring_view(text, SysStringLen(text))) : std::string();
}

BSTR bstrOf(std::string_view text) {
  const std::wstring wide = wideOf(text);
  // Empty text still gives an allocated BSTR of length zero, so null means only that memory ran
  // out.
  BSTR copy = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!copy) throw std::bad_alloc();
  return copy;
}

}  // namespace pixmura::host::windows
