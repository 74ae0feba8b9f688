#pragma once
// What the library knows of itself: its file, its folder and its build settings.
#include <cstdint>
#include <string>
#include <string_view>

namespace pixmura::platform::App {

// The library file, as absolute as a host needs it to load the library again:
// the shared library, or the program that links it statically. Raises 75
// "Path/File access error" when the system cannot name it.
std::string LibraryFile();
// The folder of the library file, without a trailing separator except at a root.
std::string Path();
char PathSeparator();  // '/' on POSIX
// The characters that end a folder name: on POSIX "/", and "\" too, so that
// Windows-style names behave alike on every platform.
std::string_view FolderSeparators();
std::string Title();        // the library's title
std::string ProjectName();  // the default source of errors
std::int16_t Major();
std::int16_t Minor();
std::int16_t Revision();

}  // namespace pixmura::platform::App
