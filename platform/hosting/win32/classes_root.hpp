#pragma once
// The real registry's classes (HKEY_CLASSES_ROOT), where an in-process server
// registers itself. Keys are backslash-separated paths below the root; the
// system compares them without regard to case.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pixmura::platform {

// One string value: the key's default value when name is empty.
struct ClassesRootValue {
  std::string key;
  std::string name;
  std::string data;
};

// Creates the keys and writes the values. On a failure the keys it created are
// removed again and it raises 70 "Permission denied" (the system refused
// access) or 75 "Path/File access error" (any other cause), naming the key.
void writeClassesRoot(std::span<const ClassesRootValue> values);
// Removes the keys that are there, deepest first; a key that still holds keys of
// others stays. A key that cannot be removed raises as above once the others
// are gone.
void removeClassesRoot(std::span<const std::string> keys);
// The default value of a key; nothing when the key or its value is missing.
std::optional<std::string> readClassesRoot(std::string_view key);

// 70 for a refused access, 75 otherwise, with the subject after the text.
[[noreturn]] void raiseRegistryError(long systemError, std::string_view subject);

}  // namespace pixmura::platform
