/*
 * Runs the calling thread's window messages, either until the queue is empty or until a condition
 * holds.
 */
#include "host/window/win32/message_loop.hpp"

#include <windows.h>

namespace pixmura::host::windows {

namespace {

void dispatch(MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
}

// The condition is tested before each blocking wait, so a message must arrive for a change to be
// noticed; WM_QUIT or an error also ends the loop.
void runMessagesUntil(const std::function<bool()>& done) {
  MSG message;
  while (!done() && GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
}

}  // namespace pixmura::host::windows
