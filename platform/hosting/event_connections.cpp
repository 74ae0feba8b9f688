#include "platform/hosting/event_connections.hpp"

#include <algorithm>
#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

// Serials grow with every connection and never wrap, so the list stays sorted by
// them and a fire can tell the sinks it started with from later ones.
struct EventConnections::Connections {
  struct Connection {
    std::uint32_t cookie;
    std::uint64_t serial;
    ObjectRef sink;
  };

  std::vector<Connection> list;
  std::uint32_t nextCookie = 1;
  std::uint64_t nextSerial = 0;
};

EventConnections::EventConnections() : connections_(std::make_unique<Connections>()) {}
EventConnections::~EventConnections() = default;
EventConnections::EventConnections(EventConnections&&) noexcept = default;
EventConnections& EventConnections::operator=(EventConnections&&) noexcept = default;

std::uint32_t EventConnections::connect(ObjectRef sink) {
  if (!sink) raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  Connections& c = *connections_;
  const std::uint32_t cookie = c.nextCookie;
  c.nextCookie = c.nextCookie == UINT32_MAX ? 1 : c.nextCookie + 1;
  c.list.push_back({cookie, c.nextSerial++, std::move(sink)});
  return cookie;
}

void EventConnections::disconnect(std::uint32_t cookie) {
  auto& list = connections_->list;
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.cookie == cookie; });
  if (found == list.end()) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  list.erase(found);
}

void EventConnections::fire(DispId id, std::span<Variant> args) {
  // Raised once per row of a conversion: walks the live list without copying it.
  const auto& list = connections_->list;
  const std::uint64_t end = connections_->nextSerial;
  std::uint64_t next = 0;
  for (;;) {
    const auto found = std::lower_bound(list.begin(), list.end(), next,
                                        [](const auto& c, std::uint64_t serial) { return c.serial < serial; });
    if (found == list.end() || found->serial >= end) return;
    next = found->serial + 1;
    const ObjectRef sink = found->sink;  // alive through its call, even if it disconnects
    sink->Invoke(id, InvokeKind::Method, args);
  }
}

std::size_t EventConnections::size() const { return connections_->list.size(); }

}  // namespace pixmura::platform
