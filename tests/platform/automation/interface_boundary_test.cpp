/*
 * Checks atInterface, which runs a callable, hands back its result and turns foreign exceptions
 * into AutomationErrors with runtime numbers. Each table row pairs a callable that throws with the
 * error expected outside; an AutomationError must come through as it was.
 */
#include "platform/automation/interface_boundary.hpp"

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/automation_error.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

struct Case {
  std::string what;
  // Kept as a callable so that the throw happens inside atInterface and not while the table is
  // built.
  std::function<void()> raise;
  testing::ExpectedError expected;
};

TEST(InterfaceBoundary, LetsOnlyAutomationErrorsLeaveWithTheRuntimesNumbers) {
  // Base classes make the order of handling matter. The vector row throws length_error, a
  // logic_error like the two rows giving 5, yet must give 7. The filesystem and system errors are
  // runtime_errors, yet must give 75 and not 51. The thrown int has no std::exception base at all.
  const std::vector<Case> cases = {
      {"automation error", [] { throw AutomationError(1001, "", "own text", "help.hlp", 40); },
       {1001, "own text", "help.hlp", 40}},
      {"bad_alloc", [] { throw std::bad_alloc(); }, {7, "Out of memory"}},
      {"vector too long", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); },
       {7, "Out of memory"}},
      {"invalid_argument", [] { static_cast<void>(std::stoi("x")); },
       {5, "Invalid procedure call or argument"}},
      {"out_of_range", [] { static_cast<void>(std::string().at(1)); },
       {5, "Invalid procedure call or argument"}},
      {"filesystem", [] { static_cast<void>(std::filesystem::file_size("/no/such/file")); },
       {75, "Path/File access error"}},
      {"system_error", [] { throw std::system_error(std::make_error_code(std::errc::io_error)); },
       {75, "Path/File access error"}},
      {"runtime_error", [] { throw std::runtime_error("library"); }, {51, "Internal error"}},
      {"not an exception class", [] { throw 42; }, {51, "Internal error"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(testing::raises([&] { atInterface(c.raise); }, c.expected));
  }
}

TEST(InterfaceBoundary, PassesTheResultThrough) {
  EXPECT_EQ(atInterface([] { return std::string("value"); }), "value");
}

}  // namespace
}  // namespace pixmura::platform
