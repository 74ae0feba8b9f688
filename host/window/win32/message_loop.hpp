#pragma once
// The thread's window messages: the host's pump, as DoEvents runs it. The
// control's dialogs take their keys from any loop themselves.
#include <functional>

namespace pixmura::host::windows {

// Runs the messages that are waiting, then returns.
void pumpMessages();
// Waits for messages and runs them until done() holds.
void runMessagesUntil(const std::function<bool()>& done);

}  // namespace pixmura::host::windows
