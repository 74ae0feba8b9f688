/*
 * Turns failed OLE results and malformed UTF-8 into ComFailure exceptions.
 */
#include "tools/typelib/com_failure.hpp"

#include <cstdio>

namespace pixmura::tools {

void check(HRESULT result, std::string_view step) {
  if (SUCCEEDED(result)) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  throw ComFailure(std::string(step) + ": " + code);
}

std::wstring wide(std::string_view utf8) {
  // MultiByteToWideChar fails on a length of zero, so empty text is answered first.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // Without a buffer the call returns just the length needed; the second call fills the string.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length == 0) throw ComFailure("not UTF-8: " + std::string(utf8));
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), length);
  return text;
}

}  // namespace pixmura::tools
