#include "platform/hosting/posix/text_lines.hpp"

#include <string>

#include "platform/automation/names.hpp"

namespace pixmura::platform {

void raiseAtLine(RuntimeError error, std::string_view source, std::size_t line) {
  std::string description(runtimeErrorText(static_cast<std::int32_t>(error)));
  description += ": ";
  description += nameInMessage(source);
  description += ", line " + std::to_string(line);
  raiseRuntimeError(error, description);
}

}  // namespace pixmura::platform
