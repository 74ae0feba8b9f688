#pragma once
#include <optional>
#include <string>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::host {

// How a script failed: the automation error it ended with, or the message of a
// failure in the script itself, and where.
struct ScriptFailure {
  std::optional<platform::AutomationError> error;
  std::string message;
  std::string where;  // a traceback; may be empty
  std::string subject = {};  // what the error is about, when the host knows
};

}  // namespace pixmura::host
