/*
 * Turns a script's bytes into UTF-16 by trying encodings from the most certain to the least. A
 * byte order mark decides at once, strict UTF-8 comes next, and the system code page takes what is
 * left. An empty result from decoded signals failure, so empty input has to be handled before it.
 */
#include "host/vbscript/script_text.hpp"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <string_view>

namespace pixmura::host::vbscript {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

std::wstring decoded(std::string_view bytes, UINT codePage, DWORD flags) {
  if (bytes.empty()) return {};
  // The first call only measures; the second fills a buffer of that length.
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                      length);
  return text;
}

}  // namespace

std::optional<std::wstring> readScriptText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return scriptTextOf(bytes);
}

std::wstring scriptTextOf(const std::string& bytes) {
  const std::string_view text(bytes);
  if (text.starts_with(kUtf16Mark)) {
    const std::string_view units = text.substr(kUtf16Mark.size());
    // An odd last byte is dropped: 5 bytes after the mark give 2 units.
    std::wstring wide(units.size() / 2, L'\0');
    // Low byte first: 41 00 gives 0x0041. Without the unsigned casts, a byte such as E9 would
    // sign-extend and spoil the high half.
    for (std::size_t i = 0; i < wide.size(); ++i)
      wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(units[2 * i]) |
                                     (static_cast<unsigned char>(units[2 * i + 1]) << 8));
    return wide;
  }
  const std::string_view body = text.starts_with(kUtf8Mark) ? text.substr(kUtf8Mark.size()) : text;
  if (body.empty()) return {};
  // The strict flag makes malformed UTF-8 fail instead of yielding replacement characters, which
  // is what lets the code page have its turn.
  std::wstring wide = decoded(body, CP_UTF8, MB_ERR_INVALID_CHARS);
  return wide.empty() ? decoded(body, CP_ACP, 0) : wide;
}

}  // namespace pixmura::host::vbscript
