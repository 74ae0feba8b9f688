/*
 * Calls an object's members by name in two steps: the name is resolved to an id, then the id is
 * invoked. Property reads take the same path with no arguments.
 */
#include "pixmura/platform/automation/dispatch.hpp"

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

DispId memberId(const ObjectRef& object, std::string_view name) {
  if (!object) raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  const std::optional<DispId> id = object->GetIDOfName(name);
  if (!id) raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
  return *id;
}

Variant invokeByName(const ObjectRef& object, std::string_view name, InvokeKind kind,
                     std::span<Variant> args) {
  // The lookup also rejects a null object, so it must come before the dereference below.
  const DispId id = memberId(object, name);
  return object->Invoke(id, kind, args);
}

Variant getProperty(const ObjectRef& object, std::string_view name) {
  return invokeByName(object, name, InvokeKind::PropertyGet, {});
}

}  // namespace pixmura::platform
