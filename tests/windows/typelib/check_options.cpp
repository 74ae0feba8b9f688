/*
 * Parses the command line into one file-wide set of options, which checkOptions() hands out by
 * reference. Until readCheckOptions has run, its fields are empty.
 */
#include "tests/windows/typelib/check_options.hpp"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string_view>

namespace pixmura::checks {

namespace {

CheckOptions options;

// Windows passes the command line in the ANSI code page.
std::wstring wideOf(std::string_view text) {
  const int size = static_cast<int>(text.size());
  // The first call only measures. As the size is passed explicitly, no terminator is needed or
  // counted, and empty text gives an empty string.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

// The VALUE of an argument "--name=VALUE", or nothing for another option.
std::optional<std::string_view> valueOf(std::string_view argument, std::string_view prefix) {
  if (!argument.starts_with(prefix)) return std::nullopt;
  // "--dll=a.dll" gives "a.dll", while "--dll=" gives an empty value, which still counts as
  // recognised. The view points into the argument and must not outlive it.
  return argument.substr(prefix.size());
}

bool readOption(std::string_view argument) {
  if (const auto typeLibrary = valueOf(argument, "--typelib="))
    options.typeLibrary = wideOf(*typeLibrary);
  else if (const auto library = valueOf(argument, "--dll="))
    options.library = wideOf(*library);
  else if (const auto toolbox = valueOf(argument, "--toolbox="))
    options.toolbox = wideOf(*toolbox);
  else if (const auto version = valueOf(argument, "--file-version="))
    options.fileVersion = *version;
  else if (const auto compiled = valueOf(argument, "--compiled="))
    options.compiled = wideOf(*compiled);
  else
    return false;
  return true;
}

}  // namespace

const CheckOptions& checkOptions() { return options; }

bool readCheckOptions(int argc, char** argv) {
  // Starts after the program name and stops at the first unknown option, leaving earlier ones
  // stored.
  for (int i = 1; i < argc; ++i)
    if (!readOption(argv[i])) {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return false;
    }
  // An empty "--typelib=" counts as missing too.
  if (options.typeLibrary.empty()) std::fprintf(stderr, "--typelib=FILE is missing\n");
  return !options.typeLibrary.empty();
}

}  // namespace pixmura::checks
