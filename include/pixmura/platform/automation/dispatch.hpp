#pragma once
// Late binding: objects are reached by member name (case-insensitive) -> DISPID ->
// invoke with values. Arguments come in declaration order, by reference: a callee
// may write back into them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/config/export.hpp"

namespace pixmura::platform {

using DispId = std::int32_t;

enum class InvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4 };

class PIXMURA_API Dispatch {
 public:
  virtual ~Dispatch() = default;
  virtual std::optional<DispId> GetIDOfName(std::string_view name) = 0;
  // Raises AutomationError; 438 for a DISPID or kind the object does not have.
  virtual Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;
};

// The DISPID of a member: raises 91 "Object variable or With block variable not
// set" without an object, 438 "Object doesn't support this property or method"
// for an unknown name.
PIXMURA_API DispId memberId(const ObjectRef& object, std::string_view name);
// The member looked up by memberId, invoked; raises what memberId raises.
PIXMURA_API Variant invokeByName(const ObjectRef& object, std::string_view name, InvokeKind kind,
                     std::span<Variant> args);
PIXMURA_API Variant getProperty(const ObjectRef& object, std::string_view name);

}  // namespace pixmura::platform
