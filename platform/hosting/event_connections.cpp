#include "platform/hosting/event_connections.hpp"

#include <algorithm>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

std::uint32_t EventConnections::connect(ObjectRef sink) {
  if (!sink) raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  const std::uint32_t cookie = nextCookie_;
  nextCookie_ = nextCookie_ == UINT32_MAX ? 1 : nextCookie_ + 1;
  connections_.push_back({cookie, nextSerial_++, std::move(sink)});
  return cookie;
}

void EventConnections::disconnect(std::uint32_t cookie) {
  const auto found = std::ranges::find(connections_, cookie, &Connection::cookie);
  if (found == connections_.end()) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  connections_.erase(found);
}

void EventConnections::fire(DispId id, std::span<Variant> args) {
  // Raised once per row of a conversion: walks the live list without copying it.
  const std::uint64_t end = nextSerial_;
  std::uint64_t next = 0;
  for (;;) {
    const auto found = std::ranges::lower_bound(connections_, next, {}, &Connection::serial);
    if (found == connections_.end() || found->serial >= end) return;
    next = found->serial + 1;
    const ObjectRef sink = found->sink;  // alive through its call, even if it disconnects
    sink->Invoke(id, InvokeKind::Method, args);
  }
}

}  // namespace pixmura::platform
