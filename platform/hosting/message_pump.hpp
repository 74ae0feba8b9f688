#pragma once
// The host's message queue. A host posts what the user does (a click, a key) and
// the messages run when the control pumps with DoEvents, the way window messages
// reach a program in the middle of a long operation.
#include <cstddef>
#include <functional>

namespace pixmura::platform {

// May be called from any thread; the message runs on the thread that pumps.
void postMessage(std::function<void()> message);

// Runs, in posting order, the messages that were pending when it was called.
// Messages posted meanwhile wait for the next call, so a message that posts
// another cannot keep it running. A DoEvents inside a message runs the rest of
// the queue up to its own call. An error raised by a message ends the call; the
// messages behind it stay queued.
void DoEvents();

std::size_t pendingMessages();
// Drops every pending message unrun (a host that closes, a test that starts afresh).
void discardMessages();

}  // namespace pixmura::platform
