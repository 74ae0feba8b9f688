#include "platform/hosting/app_info.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <optional>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform::App {

namespace {

// The file this code was loaded from, as the loader names it.
std::optional<std::filesystem::path> loadedFrom() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&loadedFrom), &info) == 0 || info.dli_fname == nullptr)
    return std::nullopt;
  return info.dli_fname;
}

}  // namespace

std::string LibraryFile() {
  const auto file = loadedFrom();
  std::error_code error;
  const auto absolute = file ? std::filesystem::absolute(*file, error) : std::filesystem::path();
  if (absolute.empty() || error) raiseRuntimeError(RuntimeError::PathFileAccessError);
  return absolute.string();
}

std::string Path() {
  const auto file = loadedFrom();
  if (!file) return ".";
  std::error_code ignored;
  return std::filesystem::weakly_canonical(*file, ignored).parent_path().string();
}

}  // namespace pixmura::platform::App
