#include "platform/hosting/message_pump.hpp"

#include <windows.h>

#include <utility>

#include "platform/hosting/posted_messages.hpp"

namespace pixmura::platform {

void postMessage(std::function<void()> message) { PostedMessages::post(std::move(message)); }

// The thread's window messages until its queue is empty, as a Windows program's
// DoEvents runs them, then the posted ones. A quit request stays for the
// program's own message loop.
void DoEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  PostedMessages::runPending();
}

std::size_t pendingMessages() { return PostedMessages::size(); }
void discardMessages() { PostedMessages::clear(); }

}  // namespace pixmura::platform
