#pragma once
// An error in one argument of a late-bound call, raised while the argument is
// coerced to its declared type: the automation error as it is (number and
// description unchanged) and which argument it is about, so that a caller can
// name it.
#include <cstddef>
#include <string>
#include <utility>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::platform {

class PIXMURA_API ArgumentError : public AutomationError {
 public:
  ArgumentError(const AutomationError& error, std::size_t position, std::string name)
      : AutomationError(error), position_(position), name_(std::move(name)) {}

  // 0 for the first argument, in declaration order; a property's value is 0.
  std::size_t position() const { return position_; }
  // The parameter's declared name.
  const std::string& name() const { return name_; }

 private:
  std::size_t position_;
  std::string name_;
};

}  // namespace pixmura::platform
