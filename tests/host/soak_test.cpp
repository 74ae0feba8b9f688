// Long runs of a script through `pixmura run`: memory stays flat once warmed
// up, and under the sanitizers the same runs end with no leak.
#include <gtest/gtest.h>

#include "tests/host/program_runner.hpp"

namespace pixmura::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sanitized memory does not stay flat (quarantine, shadow), and each call is
// slower: a shorter run, checked for leaks at its end.
constexpr bool kMeasureMemory = false;
constexpr const char* kCalls = "100000";
constexpr const char* kForms = "300";
#else
constexpr bool kMeasureMemory = true;
constexpr const char* kCalls = "1000000";
constexpr const char* kForms = "2000";
#endif

ProgramResult runScript(const std::string& path, std::map<std::string, std::string> environment) {
  environment["PIXMURA_EXAMPLES"] = PIXMURA_EXAMPLES_DIR;
  return runPixmura({"run", path}, std::move(environment));
}

TEST(Soak, MemoryStaysFlatOverAMillionCallsAndThousandsOfDroppedForms) {
  std::map<std::string, std::string> environment{{"PIXMURA_SOAK_CALLS", kCalls},
                                                 {"PIXMURA_SOAK_FORMS", kForms}};
  // Two megabytes: the allocator's own caches; one dropped form with its control
  // kept would leave some 350 kB, one device-context slot per surface 8 bytes.
  if (kMeasureMemory) environment["PIXMURA_SOAK_GROWTH_KB"] = "2048";
  const ProgramResult result = runScript(PIXMURA_SOAK_SCRIPT, environment);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("calls "), std::string::npos) << result.out;
}

TEST(Soak, DroppedFormsAreFreedWithTheirControls) {
  // A form with a control each round: 1800 of them after the warm-up.
  std::map<std::string, std::string> environment{{"PIXMURA_SOAK_CALLS", "50000"},
                                                 {"PIXMURA_SOAK_FORMS", "2000"}};
  if (kMeasureMemory) environment["PIXMURA_SOAK_GROWTH_KB"] = "2048";
  const ProgramResult result = runScript(PIXMURA_SOAK_SCRIPT, environment);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace pixmura::testing
