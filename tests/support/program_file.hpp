#pragma once
// The file the running test program's code was loaded from.
#include <filesystem>

namespace pixmura::testing {

std::filesystem::path programFile();

}  // namespace pixmura::testing
