/*
 * Turns failures into text on stderr. reportFailure sorts an exception by its type; an automation
 * error then passes through subjectOf and errorLine to become the main line, with any source, help
 * file and hint on lines below it.
 */
#include "host/report/error_report.hpp"

#include <iostream>
#include <new>
#include <string>

#include "platform/automation/names.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host {

std::string subjectOf(const platform::AutomationError& error) {
  // The subject is found only while the error is still an ErrorAbout: a copy made as a plain
  // AutomationError has lost it.
  const auto* about = dynamic_cast<const ErrorAbout*>(&error);
  return about ? about->subject() : std::string();
}

std::string errorLine(const platform::AutomationError& error, const std::string& subject) {
  std::string line = std::to_string(error.Number()) + ": " + error.Description();
  // A description that names its file already is not followed by it again.
  if (!subject.empty() && error.Description().find(subject) == std::string::npos)
    line += ": " + platform::nameInMessage(subject);
  return line;
}

void printError(const std::string& message) {
  std::cerr << "pixmura: error: " << message << '\n';
}

void printWarning(const std::string& message) {
  std::cerr << "pixmura: warning: " << message << '\n';
}

void printAutomationError(const platform::AutomationError& error, const std::string& subject) {
  printError(errorLine(error, subject));
  if (!error.Source().empty())
    std::cerr << "  source: " << platform::nameInMessage(error.Source()) << '\n';
  if (!error.HelpFile().empty())
    std::cerr << "  help: " << platform::nameInMessage(error.HelpFile()) << ", context "
              << error.HelpContext() << '\n';
  // The hint text brings its own line end, so none is added.
  if (error.Number() == static_cast<std::int32_t>(platform::RuntimeError::CantCreateObject))
    std::cerr << notRegisteredHint();
}

// The pointer must hold an exception, since rethrowing a null one is undefined.
int reportFailure(std::exception_ptr failure) {
  try {
    // bad_alloc derives from std::exception, so its handler has to come first to be reached.
    std::rethrow_exception(failure);
  } catch (const platform::AutomationError& e) {
    printAutomationError(e, subjectOf(e));
  } catch (const std::bad_alloc&) {
    // Shown as number and text, like an automation error.
    const auto outOfMemory = static_cast<std::int32_t>(platform::RuntimeError::OutOfMemory);
    printError(std::to_string(outOfMemory) + ": " +
               std::string(platform::runtimeErrorText(outOfMemory)));
  } catch (const std::exception& e) {
    printError(e.what());
  } catch (...) {
    printError("unknown failure");
  }
  return kExitFailure;
}

}  // namespace pixmura::host
