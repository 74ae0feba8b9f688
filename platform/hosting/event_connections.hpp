#pragma once
// Event connections of a source interface: sinks are late-bound objects whose
// member with the event's DISPID is invoked with the event's arguments.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/automation/dispatch.hpp"

namespace pixmura::platform {

class EventConnections {
 public:
  // Returns a cookie for disconnect; cookies are never 0.
  std::uint32_t connect(ObjectRef sink);
  // Raises 5 for a cookie that names no connection.
  void disconnect(std::uint32_t cookie);
  // Invokes every sink in connection order; an error raised by a sink ends the call.
  void fire(DispId id, std::span<Variant> args);
  std::size_t size() const { return connections_.size(); }

 private:
  struct Connection {
    std::uint32_t cookie;
    ObjectRef sink;
  };
  std::vector<Connection> connections_;
  std::uint32_t nextCookie_ = 1;
};

}  // namespace pixmura::platform
