#pragma once
// The control reached late-bound: name -> DISPID -> invoke, driven by the
// interface description. Arguments are coerced to their declared types with the
// runtime's errors; by-reference arguments receive the values the member leaves
// in them.
#include <optional>
#include <span>
#include <string_view>

#include "pixmura/control/pixmura_interface.hpp"
#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura {

// Case-insensitive; empty for a name the control does not have.
std::optional<platform::DispId> pixmuraIdOfName(std::string_view name);

// 438 for a DISPID or kind the control does not have, 449 for a missing required
// argument, 450 for more arguments than the member takes; the coercion errors of
// the values (6, 13, ...) and whatever the member raises.
platform::Variant invokePixmura(PixmuraInterface& control, platform::DispId id,
                                platform::InvokeKind kind, std::span<platform::Variant> args);

}  // namespace pixmura
