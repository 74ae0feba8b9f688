#pragma once
// The one thing a fuzz target lets pass: an AutomationError. Anything else
// leaves the target, where libFuzzer reports it as a crash.
#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::fuzzing {

template <typename Call>
void allowingAutomationErrors(Call&& call) {
  try {
    call();
  } catch (const platform::AutomationError&) {
  }
}

}  // namespace pixmura::fuzzing
