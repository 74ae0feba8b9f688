#include "platform/hosting/posted_messages.hpp"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace pixmura::platform::PostedMessages {
namespace {

struct Message {
  std::uint64_t sequence;
  std::function<void()> run;
};

class MessageQueue {
 public:
  void post(std::function<void()> message) {
    const std::lock_guard lock(mutex_);
    messages_.push_back({++lastSequence_, std::move(message)});
  }

  std::uint64_t lastPosted() {
    const std::lock_guard lock(mutex_);
    return lastSequence_;
  }

  // The oldest message if it was posted no later than the given one.
  std::optional<Message> takeUpTo(std::uint64_t sequence) {
    const std::lock_guard lock(mutex_);
    if (messages_.empty() || messages_.front().sequence > sequence) return std::nullopt;
    Message message = std::move(messages_.front());
    messages_.pop_front();
    return message;
  }

  std::size_t size() {
    const std::lock_guard lock(mutex_);
    return messages_.size();
  }

  void clear() {
    std::deque<Message> dropped;
    {
      const std::lock_guard lock(mutex_);
      dropped.swap(messages_);
    }
    // Destroyed unlocked: what a message holds may post again as it goes.
  }

 private:
  std::mutex mutex_;
  std::deque<Message> messages_;
  std::uint64_t lastSequence_ = 0;
};

// One queue for the whole process.
MessageQueue& queue() {
  static MessageQueue instance;
  return instance;
}

}  // namespace

void post(std::function<void()> message) { queue().post(std::move(message)); }

void runPending() {
  const std::uint64_t last = queue().lastPosted();
  while (auto message = queue().takeUpTo(last))
    if (message->run) message->run();
}

std::size_t size() { return queue().size(); }
void clear() { queue().clear(); }

}  // namespace pixmura::platform::PostedMessages
