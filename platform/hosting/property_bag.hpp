#pragma once
// Persisted properties: named values with defaults, as a container keeps them.
#include <string_view>

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::platform {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  virtual Variant ReadProperty(std::string_view name, const Variant& defaultValue) = 0;
  virtual void WriteProperty(std::string_view name, const Variant& value,
                             const Variant& defaultValue) = 0;
};

}  // namespace pixmura::platform
