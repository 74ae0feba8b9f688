/*
 * Builds the control's own errors: the enum value is the error number and, by its distance from
 * 1001, also picks the help context.
 */
#include "core/state/error_convention.hpp"

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/app_info.hpp"

namespace pixmura {

namespace {
constexpr std::int32_t kFirstHelpContext = 40;
}  // namespace

void raiseControlError(ControlError error, std::string description) {
  const auto number = static_cast<std::int32_t>(error);
  // NotShown, 1002, gets help context 40 + (1002 - 1001) = 41, so the enum values must stay
  // consecutive.
  throw platform::AutomationError(number, std::string(platform::defaultErrorSource()),
                                  std::move(description), helpFilePath(),
                                  kFirstHelpContext + (number - 1001));
}

std::string itemNumberText(std::int32_t number) {
  std::string text = std::to_string(number);
  // The space holds the place of a minus sign; 0 becomes " 0".
  if (number >= 0) text.insert(0, 1, ' ');
  return text;
}

std::string helpFilePath() { return helpFileIn(platform::App::Path()); }

std::string helpFileIn(std::string_view folder) {
  // App::Path keeps its separator only at a root, so a root gives it twice.
  return std::string(folder) + platform::App::PathSeparator() + std::string(kHelpFileName);
}

}  // namespace pixmura
