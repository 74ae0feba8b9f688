#pragma once
// Persisted properties: named values with defaults, and a text form a host can
// save and load again (one "Name = value" line per entry).
#include <map>
#include <string>
#include <string_view>

#include "platform/automation/variant.hpp"
#include "platform/automation/names.hpp"

namespace pixmura::platform {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  virtual Variant ReadProperty(std::string_view name, const Variant& defaultValue) = 0;
  virtual void WriteProperty(std::string_view name, const Variant& value,
                             const Variant& defaultValue) = 0;
};

// The platform's own bag. Entries equal to their default are written all the same.
class TextPropertyBag final : public PropertyBag {
 public:
  TextPropertyBag() = default;
  // A line that is not "Name = value" raises 5 "Invalid procedure call or argument".
  static TextPropertyBag parse(std::string_view text);
  std::string text() const;

  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override;
  void WriteProperty(std::string_view name, const Variant& value,
                     const Variant& defaultValue) override;

 private:
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  std::map<std::string, Variant, NameLess> entries_;
};

}  // namespace pixmura::platform
