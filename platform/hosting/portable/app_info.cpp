#include "platform/hosting/app_info.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace pixmura::platform::App {

std::string Path() {
  // The file this code was loaded from: the shared library, or the program that
  // links it statically.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Path), &info) == 0 || info.dli_fname == nullptr)
    return ".";
  std::error_code ignored;
  const auto file = std::filesystem::weakly_canonical(info.dli_fname, ignored);
  return file.parent_path().string();
}

char PathSeparator() { return '/'; }
std::string Title() { return PIXMURA_TITLE; }
std::string ProjectName() { return PIXMURA_PROJECT_NAME; }
std::int16_t Major() { return PIXMURA_VERSION_MAJOR; }
std::int16_t Minor() { return PIXMURA_VERSION_MINOR; }
std::int16_t Revision() { return PIXMURA_VERSION_REVISION; }

}  // namespace pixmura::platform::App
