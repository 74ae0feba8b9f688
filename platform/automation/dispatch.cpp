// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/automation/dispatch.hpp"

#include <stdexcept>

namespace pixmura::platform {

Variant invokeByName(const ObjectRef&, std::string_view, InvokeKind, std::span<Variant>) { throw std::logic_error("not built yet"); }
Variant getProperty(const ObjectRef&, std::string_view) { throw std::logic_error("not built yet"); }

}  // namespace pixmura::platform
