#include "platform/hosting/event_connections.hpp"

#include <algorithm>

#include "platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

std::uint32_t EventConnections::connect(ObjectRef sink) {
  if (!sink) raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  const std::uint32_t cookie = nextCookie_;
  nextCookie_ = nextCookie_ == UINT32_MAX ? 1 : nextCookie_ + 1;
  connections_.push_back({cookie, std::move(sink)});
  return cookie;
}

void EventConnections::disconnect(std::uint32_t cookie) {
  const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
  if (found == connections_.end()) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  connections_.erase(found);
}

bool EventConnections::isConnected(std::uint32_t cookie) const {
  return std::ranges::find(connections_, cookie, &Connection::cookie) != connections_.end();
}

void EventConnections::fire(DispId id, std::span<Variant> args) {
  // The copy keeps each sink alive through its own call, even if it disconnects.
  const std::vector<Connection> sinks = connections_;
  for (const Connection& connection : sinks)
    if (isConnected(connection.cookie)) connection.sink->Invoke(id, InvokeKind::Method, args);
}

}  // namespace pixmura::platform
