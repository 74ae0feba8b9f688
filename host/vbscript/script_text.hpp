#pragma once
// A script file's text as the engine takes it: UTF-16. The file is UTF-16 with
// its byte order mark, UTF-8 (with or without one), else the system's code page.
#include <optional>
#include <string>

namespace pixmura::host::vbscript {

// nullopt when the file cannot be read.
std::optional<std::wstring> readScriptText(const std::string& path);
std::wstring scriptTextOf(const std::string& bytes);

}  // namespace pixmura::host::vbscript
