#include "platform/hosting/app_info.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/web/app_folder.hpp"

namespace pixmura::platform::App {

namespace {

std::string& folder() {
  static std::string value = "/";
  return value;
}

}  // namespace

void setFolder(std::string value) {
  // A folder ends without its separator, as Path gives it, except at a root.
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  folder() = std::move(value);
}

std::string LibraryFile() { return folder() + (folder().ends_with('/') ? "" : "/") + "pixmura.wasm"; }
std::string Path() { return folder(); }
char PathSeparator() { return '/'; }
std::string Title() { return PIXMURA_TITLE; }
std::string ProjectName() { return std::string(defaultErrorSource()); }
std::int16_t Major() { return PIXMURA_VERSION_MAJOR; }
std::int16_t Minor() { return PIXMURA_VERSION_MINOR; }
std::int16_t Revision() { return PIXMURA_VERSION_REVISION; }

}  // namespace pixmura::platform::App
