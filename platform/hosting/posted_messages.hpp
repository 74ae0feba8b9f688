#pragma once
// The queue behind postMessage, the same on every backend: any thread posts, the
// thread that pumps runs. A run takes only what was posted before it started.
#include <cstddef>
#include <functional>

namespace pixmura::platform::PostedMessages {

void post(std::function<void()> message);
// Runs, in posting order, the messages pending when it was called; an error
// raised by one ends the run and leaves the rest queued.
void runPending();
std::size_t size();
void clear();

}  // namespace pixmura::platform::PostedMessages
