/*
 * Runs a call and turns its outcome into a gtest result, which succeeds only when the call throws
 * a platform::AutomationError with the expected fields. An exception of another type passes
 * through to the test.
 */
#pragma once
// Checks that a call raises an automation error with the given fields.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::testing {

struct ExpectedError {
  std::int32_t number;
  std::string description;
  std::optional<std::string> helpFile = std::nullopt;  // checked when given
  std::optional<std::int32_t> helpContext = std::nullopt;
};

inline ::testing::AssertionResult raises(const std::function<void()>& call,
                                         const ExpectedError& expected) {
  try {
    call();
  } catch (const platform::AutomationError& e) {
    // An empty optional skips its comparison, so a test that leaves out the help fields accepts
    // whatever they hold; the failure message prints them all the same.
    if (e.Number() != expected.number || e.Description() != expected.description ||
        (expected.helpFile && e.HelpFile() != *expected.helpFile) ||
        (expected.helpContext && e.HelpContext() != *expected.helpContext))
      return ::testing::AssertionFailure()
             << "raised " << e.Number() << " \"" << e.Description() << "\" help file \""
             << e.HelpFile() << "\" context " << e.HelpContext() << "; expected "
             << expected.number << " \"" << expected.description << "\"";
    return ::testing::AssertionSuccess();
  }
  // Reached only when the call returned normally, since the handler returns on both its paths.
  return ::testing::AssertionFailure() << "raised nothing; expected " << expected.number;
}

}  // namespace pixmura::testing
