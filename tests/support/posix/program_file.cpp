/*
 * Resolves Linux's /proc/self/exe link to the running program's real path.
 */
#include "tests/support/program_file.hpp"

namespace pixmura::testing {

std::filesystem::path programFile() { return std::filesystem::canonical("/proc/self/exe"); }

}  // namespace pixmura::testing
