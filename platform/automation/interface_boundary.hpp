#pragma once
// Where a call enters the library from outside: whatever fails inside leaves as
// an AutomationError with the runtime's number, so a host meets one exception
// type whatever raised it (the allocator, a codec library, a parser).
#include <utility>

namespace pixmura::platform {

// Inside a catch handler: rethrows an AutomationError as it is, and anything
// else as the runtime error that names it (7 "Out of memory" for memory).
[[noreturn]] void rethrowAsAutomationError();

template <typename Call>
decltype(auto) atInterface(Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (...) {
    rethrowAsAutomationError();
  }
}

}  // namespace pixmura::platform
