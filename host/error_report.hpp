#pragma once
// Failures as the pixmura program prints them on stderr:
//   pixmura: error: 53: File not found
#include <exception>
#include <string>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::host {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

void printError(const std::string& message);
// The number and description, then the source and help file when they are known.
void printAutomationError(const platform::AutomationError& error);
// Prints any failure and returns kExitFailure.
int reportFailure(std::exception_ptr failure);

}  // namespace pixmura::host
