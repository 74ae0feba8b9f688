#pragma once
// Event connections of a source interface: sinks are late-bound objects whose
// member with the event's DISPID is invoked with the event's arguments.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::platform {

class EventConnections {
 public:
  EventConnections();
  ~EventConnections();
  // Moved from, it may only be assigned to or destroyed.
  EventConnections(EventConnections&&) noexcept;
  EventConnections& operator=(EventConnections&&) noexcept;

  // Returns a cookie for disconnect; cookies are never 0. Raises 91 without a sink.
  std::uint32_t connect(ObjectRef sink);
  // Raises 5 for a cookie that names no connection.
  void disconnect(std::uint32_t cookie);
  // Invokes every sink in connection order, as a method, with the arguments by
  // reference: what one sink writes into them the next one sees, and so does the
  // caller. Sinks may connect and disconnect while it runs: a sink disconnected
  // before its turn is skipped, one connected meanwhile waits for the next event.
  // An error raised by a sink ends the call. Allocates nothing.
  void fire(DispId id, std::span<Variant> args);
  std::size_t size() const;

 private:
  struct Connections;
  std::unique_ptr<Connections> connections_;
};

}  // namespace pixmura::platform
