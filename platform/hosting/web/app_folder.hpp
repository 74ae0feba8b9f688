#pragma once
// The browser has no file system path for the module's code: the page names
// the module's file (its URL); under node it is the program's own .wasm.
#include <string>

namespace pixmura::platform::App {

void setLibraryFile(std::string file);

}  // namespace pixmura::platform::App
