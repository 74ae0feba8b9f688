/*
 * Tests the message queue: postMessage adds a callback, DoEvents runs what is waiting,
 * discardMessages drops it unrun and pendingMessages counts it. Most callbacks append to the
 * fixture's log, whose order then shows the order of running. The queue outlives a single test, so
 * the fixture empties it before and after each one.
 */
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/hosting/message_pump.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

class MessagePumpTest : public ::testing::Test {
 protected:
  void SetUp() override { discardMessages(); }
  // Messages still queued here may refer to the fixture or to locals of the test, so they must go
  // before another test could run them.
  void TearDown() override { discardMessages(); }
  std::function<void()> logs(std::string text) {
    // The text is copied into the message, but the log is reached through this, so the message
    // must not outlive the fixture.
    return [this, text] { log.push_back(text); };
  }
  std::vector<std::string> log;
};

TEST_F(MessagePumpTest, DoEventsRunsPendingMessagesInPostingOrder) {
  postMessage(logs("a"));
  postMessage(logs("b"));
  EXPECT_EQ(pendingMessages(), 2u);
  EXPECT_TRUE(log.empty());
  DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pendingMessages(), 0u);
  DoEvents();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessagePumpTest, MessagesPostedDuringDoEventsWaitForTheNextCall) {
  // A message that keeps posting itself must not keep the pump running.
  std::function<void()> repost = [&] {
    log.push_back("tick");
    // Queues a copy of the function whose body still refers to the local repost. The copy left at
    // the end of the test is dropped by TearDown and never runs.
    postMessage(repost);
  };
  postMessage(repost);
  DoEvents();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(pendingMessages(), 1u);
  DoEvents();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MessagePumpTest, NestedDoEventsKeepsThePostingOrder) {
  postMessage([&] {
    log.push_back("a");
    postMessage(logs("posted by a"));
    // Message b is still waiting when this nested call starts, so it has to run before the message
    // that a has just posted.
    DoEvents();
  });
  postMessage(logs("b"));
  DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "posted by a"}));
  EXPECT_EQ(pendingMessages(), 0u);
}

TEST_F(MessagePumpTest, AnErrorEndsDoEventsAndLeavesTheRestQueued) {
  postMessage([] { throw AutomationError(1002, "Host", "click failed"); });
  postMessage(logs("after"));
  EXPECT_TRUE(testing::raises([] { DoEvents(); }, {1002, "click failed"}));
  EXPECT_TRUE(log.empty());
  // The message that threw is gone from the queue, so a later DoEvents does not raise the same
  // error again.
  EXPECT_EQ(pendingMessages(), 1u);
  DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(MessagePumpTest, DiscardDropsMessagesUnrun) {
  postMessage(logs("never"));
  discardMessages();
  DoEvents();
  EXPECT_TRUE(log.empty());
}

TEST_F(MessagePumpTest, OtherThreadsMayPost) {
  std::vector<std::thread> posters;
  int runs = 0;
  bool started = true;
  try {
    for (int t = 0; t < 4; ++t)
      posters.emplace_back([&] {
        // The counter needs no lock: posting does not touch it, and the messages run in DoEvents
        // on the test's thread after the joins. Four threads with 250 posts each give 1000.
        for (int i = 0; i < 250; ++i) postMessage([&] { ++runs; });
      });
  } catch (const std::system_error&) {
    started = false;
  }
  // Threads that did start are joined even when a later one failed, since destroying a joinable
  // thread ends the program.
  for (auto& poster : posters) poster.join();
  if (!started) GTEST_SKIP() << "this system starts no threads";
  DoEvents();
  EXPECT_EQ(runs, 1000);
}

}  // namespace
}  // namespace pixmura::platform
