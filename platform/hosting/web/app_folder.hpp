#pragma once
// The browser has no file for the module's code: the page names its folder
// (the module's URL without the file), else it is the file system's root.
#include <string>

namespace pixmura::platform::App {

void setFolder(std::string folder);

}  // namespace pixmura::platform::App
