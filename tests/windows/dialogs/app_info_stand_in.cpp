// What the About box reads of the library's App, from the build settings that
// the hosting area's CMake file gives pixmura_app: a stand-in while the hosting
// area has no Windows backend.
#include "platform/hosting/app_info.hpp"

namespace pixmura::platform::App {

std::string Title() { return PIXMURA_TITLE; }
std::int16_t Major() { return PIXMURA_VERSION_MAJOR; }
std::int16_t Minor() { return PIXMURA_VERSION_MINOR; }
std::int16_t Revision() { return PIXMURA_VERSION_REVISION; }

}  // namespace pixmura::platform::App
