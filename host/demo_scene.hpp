#pragma once
#include <string_view>

namespace pixmura::host {

// The Lua text of the demo's scene, built into the program.
std::string_view demoScene();

}  // namespace pixmura::host
