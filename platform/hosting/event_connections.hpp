#pragma once
// Event connections of a source interface: sinks are late-bound objects whose
// member with the event's DISPID is invoked with the event's arguments.
#include <cstdint>
#include <span>
#include <vector>

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::platform {

class EventConnections {
 public:
  // Returns a cookie for disconnect; cookies are never 0. Raises 91 without a sink.
  std::uint32_t connect(ObjectRef sink);
  // Raises 5 for a cookie that names no connection.
  void disconnect(std::uint32_t cookie);
  // Invokes every sink in connection order, as a method, with the arguments by
  // reference: what one sink writes into them the next one sees, and so does the
  // caller. Sinks may connect and disconnect while it runs: a sink disconnected
  // before its turn is skipped, one connected meanwhile waits for the next event.
  // An error raised by a sink ends the call.
  void fire(DispId id, std::span<Variant> args);
  std::size_t size() const { return connections_.size(); }

 private:
  // Serials grow with every connection and never wrap, so the vector stays sorted
  // by them and a fire can tell the sinks it started with from later ones.
  struct Connection {
    std::uint32_t cookie;
    std::uint64_t serial;
    ObjectRef sink;
  };

  std::vector<Connection> connections_;
  std::uint32_t nextCookie_ = 1;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace pixmura::platform
