#pragma once
// Failures as the pixmura program prints them on stderr, with what they are about
// after the error's own description:
//   pixmura: error: 53: File not found: nosuch.bmp
#include <exception>
#include <string>
#include <utility>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::host {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// An automation error as raised, number and description unchanged, with the file,
// member or argument the host knows it is about.
class ErrorAbout : public platform::AutomationError {
 public:
  ErrorAbout(const platform::AutomationError& error, std::string subject)
      : AutomationError(error), subject_(std::move(subject)) {}
  const std::string& subject() const { return subject_; }

 private:
  std::string subject_;
};

// Runs `call`; an automation error it raises leaves as an ErrorAbout the subject.
template <typename Call>
decltype(auto) about(const std::string& subject, Call&& call) {
  try {
    return call();
  } catch (const platform::AutomationError& e) {
    throw ErrorAbout(e, subject);
  }
}

// What an error is about: its subject when it is an ErrorAbout, else empty.
std::string subjectOf(const platform::AutomationError& error);
// "53: File not found: nosuch.bmp"; without the subject when it is empty or the
// description names it already.
std::string errorLine(const platform::AutomationError& error, const std::string& subject);

void printError(const std::string& message);
void printWarning(const std::string& message);
// The number, description and subject, then the source and help file when known.
void printAutomationError(const platform::AutomationError& error, const std::string& subject);
// Prints any failure and returns kExitFailure.
int reportFailure(std::exception_ptr failure);

}  // namespace pixmura::host
