#include "pixmura/platform/hosting/dispatch_object.hpp"

#include <algorithm>

#include "platform/automation/name_order.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

void DispatchObject::addMember(std::string name, DispId id, InvokeKind kind, Handler handler) {
  // A name and an id must always pair up, and each id takes one handler per kind. After "Size"
  // with id 1, "Size" with id 2 and "Width" with id 1 are both refused, but "Size" with id 1 and
  // another kind is accepted.
  for (const Member& m : members_)
    if ((m.id == id && m.kind == kind) || namesEqual(m.name, name) != (m.id == id))
      raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  members_.push_back({std::move(name), id, kind, std::move(handler)});
}

std::optional<DispId> DispatchObject::GetIDOfName(std::string_view name) {
  const auto found =
      std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return namesEqual(m.name, name); });
  if (found == members_.end()) return std::nullopt;
  return found->id;
}

Variant DispatchObject::Invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
  const auto found =
      std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.id == id && m.kind == kind; });
  if (found == members_.end()) raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
  return found->handler(args);
}

}  // namespace pixmura::platform
