/*
 * Keeps a control's properties as a list of name and value pairs, where namesEqual decides whether
 * two names are the same. Writing replaces, so a name has at most one entry.
 */
#include "host/model/saved_properties.hpp"

#include <algorithm>

#include "platform/automation/names.hpp"

namespace pixmura::host {

using platform::Variant;

Variant SavedProperties::ReadProperty(std::string_view name, const Variant& defaultValue) {
  const auto saved = std::find_if(entries_.begin(), entries_.end(), [name](const auto& entry) {
    return platform::namesEqual(entry.first, name);
  });
  return saved == entries_.end() ? defaultValue : saved->second;
}

void SavedProperties::WriteProperty(std::string_view name, const Variant& value, const Variant&) {
  // ReadProperty stops at the first match, so an older entry left here would hide the new value.
  std::erase_if(entries_,
                [name](const auto& entry) { return platform::namesEqual(entry.first, name); });
  entries_.emplace_back(name, value);
}

}  // namespace pixmura::host
