#pragma once
// The properties a form keeps for a control placed on it, as a designer saved
// them: named values the control reads back when it is placed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/hosting/property_bag.hpp"

namespace pixmura::host {

class SavedProperties final : public platform::PropertyBag {
 public:
  // The value saved under the name, else the default.
  platform::Variant ReadProperty(std::string_view name,
                                 const platform::Variant& defaultValue) override;
  // Saved even when it equals its default, as a designer saves it.
  void WriteProperty(std::string_view name, const platform::Variant& value,
                     const platform::Variant& defaultValue) override;

 private:
  std::vector<std::pair<std::string, platform::Variant>> entries_;
};

}  // namespace pixmura::host
