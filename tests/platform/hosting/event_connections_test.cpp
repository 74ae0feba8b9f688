/*
 * Checks how an event reaches the sinks connected to a source. connect hands out a cookie, which
 * disconnect later takes to end that connection, and fire calls the sinks one after another with
 * the same arguments. The fixture's sinks write what they see to a shared log, so the order of
 * calls and the argument values can be compared as text. The later tests change the connections,
 * or throw, from inside a running fire.
 */
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "platform/hosting/event_connections.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

constexpr DispId kProgress = 1;

class EventConnectionsTest : public ::testing::Test {
 protected:
  // A sink whose Progress handler logs the Pct it sees, then runs the action.
  std::shared_ptr<DispatchObject> sink(std::string label,
                                       std::function<void(std::span<Variant>)> action = {}) {
    // The handler keeps a pointer to the fixture for its log, so a sink must not be fired after
    // the fixture is gone.
    auto object = std::make_shared<DispatchObject>();
    object->addMember("Progress", kProgress, InvokeKind::Method,
                      [this, label, action](std::span<Variant> args) {
                        log.push_back(label + ":" + args[0].toString());
                        // Calling an empty std::function would throw, and most sinks here are made
                        // without an action.
                        if (action) action(args);
                        return Variant();
                      });
    return object;
  }

  void fireProgress(std::uint8_t pct) {
    std::vector<Variant> args{Variant::Byte(pct)};
    events.fire(kProgress, args);
  }

  EventConnections events;
  std::vector<std::string> log;
};

TEST_F(EventConnectionsTest, CookiesAreDistinctAndNeverZero) {
  const auto a = events.connect(sink("a"));
  const auto b = events.connect(sink("b"));
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(EventConnectionsTest, FireCallsEverySinkInConnectionOrder) {
  events.connect(sink("a"));
  events.connect(sink("b"));
  events.connect(sink("c"));
  fireProgress(50);
  EXPECT_EQ(log, (std::vector<std::string>{"a:50", "b:50", "c:50"}));
}

TEST_F(EventConnectionsTest, ArgumentsPassByReferenceFromSinkToSinkAndBack) {
  // The first sink logs 10 and then sets the argument to 11, which is what the second sink and
  // afterwards the caller see.
  events.connect(sink("a", [](std::span<Variant> args) { args[0] = Variant::Byte(args[0].toByte() + 1); }));
  events.connect(sink("b"));
  std::vector<Variant> args{Variant::Byte(10)};
  events.fire(kProgress, args);
  EXPECT_EQ(log, (std::vector<std::string>{"a:10", "b:11"}));
  EXPECT_EQ(args[0].toByte(), 11);
}

TEST_F(EventConnectionsTest, DisconnectStopsDeliveryAndUnknownCookiesRaise5) {
  const auto a = events.connect(sink("a"));
  events.connect(sink("b"));
  events.disconnect(a);
  fireProgress(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b:1"}));
  const testing::ExpectedError invalid{5, "Invalid procedure call or argument"};
  // A cookie is good for one disconnect. Using it again fails like 0 or a number that was not
  // handed out.
  EXPECT_TRUE(raises([&] { events.disconnect(a); }, invalid));
  EXPECT_TRUE(raises([&] { events.disconnect(0); }, invalid));
  EXPECT_TRUE(raises([&] { events.disconnect(12345); }, invalid));
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(EventConnectionsTest, ConnectWithoutASinkRaises91) {
  EXPECT_TRUE(raises([&] { events.connect(nullptr); },
                     {91, "Object variable or With block variable not set"}));
  // The refused call must not leave an empty connection for a later fire to trip over.
  EXPECT_EQ(events.size(), 0u);
}

TEST_F(EventConnectionsTest, SinksMayDisconnectDuringFire) {
  // Captured by reference, because the cookies are known only after connect returns, when the
  // lambda already exists.
  std::uint32_t self = 0;
  std::uint32_t later = 0;
  // The only reference to "a" is its connection: disconnecting must not destroy it mid-call.
  self = events.connect(sink("a", [&](std::span<Variant>) {
    events.disconnect(self);
    events.disconnect(later);
  }));
  events.connect(sink("b"));
  later = events.connect(sink("c"));
  fireProgress(7);
  // The third sink was connected when the fire began, but the first one disconnected it before its
  // turn, so it hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7"}));
  log.clear();
  fireProgress(8);
  EXPECT_EQ(log, (std::vector<std::string>{"b:8"}));
}

TEST_F(EventConnectionsTest, ASinkConnectedDuringFireHearsTheNextEvent) {
  events.connect(sink("a", [&](std::span<Variant>) {
    // The size is 1 only during the first event, so one new sink is added and not another at the
    // second event.
    if (events.size() == 1) events.connect(sink("new"));
  }));
  fireProgress(1);
  fireProgress(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "new:2"}));
}

TEST_F(EventConnectionsTest, AnErrorOfASinkEndsTheFire) {
  events.connect(sink("a", [](std::span<Variant>) {
    throw AutomationError(1001, "Host", "stop");
  }));
  events.connect(sink("b"));
  // The error passes through fire to its caller, and the second sink is not called.
  EXPECT_TRUE(raises([&] { fireProgress(3); }, {1001, "stop"}));
  EXPECT_EQ(log, (std::vector<std::string>{"a:3"}));
}

}  // namespace
}  // namespace pixmura::platform
