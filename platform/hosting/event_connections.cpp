// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/hosting/event_connections.hpp"

#include <stdexcept>

namespace pixmura::platform {

std::uint32_t EventConnections::connect(ObjectRef) { throw std::logic_error("not built yet"); }
void EventConnections::disconnect(std::uint32_t) { throw std::logic_error("not built yet"); }
void EventConnections::fire(DispId, std::span<Variant>) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
