#pragma once
// The host's event convention: an event of a control reaches the script's
// handler named <ControlName>_<Event>, such as Pixmura1_Progress.
#include <string>
#include <string_view>

namespace pixmura::host {

inline std::string eventHandlerName(std::string_view control, std::string_view event) {
  std::string name(control);
  name += '_';
  name += event;
  return name;
}

}  // namespace pixmura::host
