#include "platform/hosting/message_pump.hpp"

#include <utility>

#include "platform/hosting/posted_messages.hpp"

namespace pixmura::platform {

// The portable host's messages are the posted ones alone.
void postMessage(std::function<void()> message) { PostedMessages::post(std::move(message)); }
void DoEvents() { PostedMessages::runPending(); }
std::size_t pendingMessages() { return PostedMessages::size(); }
void discardMessages() { PostedMessages::clear(); }

}  // namespace pixmura::platform
