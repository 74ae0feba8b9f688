#pragma once
// The one exception type the platform raises and the one that crosses the
// automation interface: a runtime error number with its source and text.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "pixmura/config/export.hpp"

namespace pixmura::platform {

class PIXMURA_API AutomationError : public std::runtime_error {
 public:
  AutomationError(std::int32_t number, std::string source, std::string description,
                  std::string helpFile = {}, std::int32_t helpContext = 0)
      : std::runtime_error(description), number_(number), source_(std::move(source)),
        description_(std::move(description)), helpFile_(std::move(helpFile)),
        helpContext_(helpContext) {}

  std::int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }
  const std::string& HelpFile() const { return helpFile_; }
  std::int32_t HelpContext() const { return helpContext_; }

 private:
  std::int32_t number_;
  std::string source_;
  std::string description_;
  std::string helpFile_;
  std::int32_t helpContext_;
};

}  // namespace pixmura::platform
