// What the control's library functions read of the library's App, while the
// hosting area has no Windows backend: the program stands for the library.
#include <windows.h>

#include "platform/hosting/app_info.hpp"

namespace pixmura::platform::App {

std::string LibraryFile() {
  char name[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, name, MAX_PATH);
  return name;
}
std::string Path() {
  const std::string file = LibraryFile();
  return file.substr(0, file.find_last_of('\\'));
}
char PathSeparator() { return '\\'; }
std::string Title() { return PIXMURA_TITLE; }
std::string ProjectName() { return "PixmuraControl"; }
std::int16_t Major() { return PIXMURA_VERSION_MAJOR; }
std::int16_t Minor() { return PIXMURA_VERSION_MINOR; }
std::int16_t Revision() { return PIXMURA_VERSION_REVISION; }

}  // namespace pixmura::platform::App
