#pragma once
// What the library knows of itself: its folder and its build settings.
#include <cstdint>
#include <string>

namespace pixmura::platform::App {

// The folder of the library file, without a trailing separator except at a root.
std::string Path();
char PathSeparator();  // '/' on POSIX
std::string Title();        // the library's title
std::string ProjectName();  // the default source of errors
std::int16_t Major();
std::int16_t Minor();
std::int16_t Revision();

}  // namespace pixmura::platform::App
