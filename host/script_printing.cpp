/*
 * Prints a script failure as an automation error when it carries one, else as its plain message,
 * with the traceback last.
 */
#include "host/script_printing.hpp"

#include <iostream>

#include "host/report/error_report.hpp"

namespace pixmura::host {

void printScriptFailure(const ScriptFailure& failure) {
  if (failure.error)
    printAutomationError(*failure.error, failure.subject);
  else
    printError(failure.message);
  if (!failure.where.empty()) std::cerr << failure.where << '\n';
}

}  // namespace pixmura::host
