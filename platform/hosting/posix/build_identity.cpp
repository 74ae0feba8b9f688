// What App says of the library where the build, not a resource, names it:
// the POSIX build and the browser's.
#include "platform/hosting/app_info.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform::App {

char PathSeparator() { return '/'; }
std::string_view FolderSeparators() { return "\\/"; }
std::string Title() { return PIXMURA_TITLE; }
std::string ProjectName() { return std::string(defaultErrorSource()); }
std::int16_t Major() { return PIXMURA_VERSION_MAJOR; }
std::int16_t Minor() { return PIXMURA_VERSION_MINOR; }
std::int16_t Revision() { return PIXMURA_VERSION_REVISION; }

}  // namespace pixmura::platform::App
