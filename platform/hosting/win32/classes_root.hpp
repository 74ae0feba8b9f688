#pragma once
// The real registry's classes (HKEY_CLASSES_ROOT), where an in-process server
// registers itself. Keys are backslash-separated paths below the root; the
// system compares them without regard to case.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pixmura/platform/hosting/hresult.hpp"

namespace pixmura::platform {

// One string value: the key's default value when name is empty.
struct ClassesRootValue {
  std::string key;
  std::string name;
  std::string data;
};

// Creates the keys and writes the values. On a failure the keys it created are
// removed again and the result is RegistrationFailed.
HResult writeClassesRoot(std::span<const ClassesRootValue> values) noexcept;
// Removes the keys that are there, deepest first; a key that still holds keys of
// others stays. Ok, or RegistrationFailed when one cannot be removed.
HResult removeClassesRoot(std::span<const std::string> keys) noexcept;
// The default value of a key; nothing when the key or its value is missing.
std::optional<std::string> readClassesRoot(std::string_view key);

}  // namespace pixmura::platform
