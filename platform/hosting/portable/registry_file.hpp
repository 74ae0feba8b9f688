#pragma once
// The registry of the portable platform: a text file of "key = value" lines, keys
// being backslash-separated paths ("CLSID\{...}\InprocServer32"). Lines starting
// with '#' and blank lines are comments; every other entry, ours or not, is kept.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/names.hpp"

namespace pixmura::platform {

class RegistryFile {
 public:
  // The file named by PIXMURA_REGISTRY, else $XDG_CONFIG_HOME/pixmura/registry,
  // else ~/.config/pixmura/registry.
  static std::filesystem::path defaultLocation();

  // A missing file reads as an empty registry. Throws std::runtime_error for a
  // file that cannot be read or holds a line that is not an entry.
  static RegistryFile load(const std::filesystem::path& file);
  static RegistryFile parse(std::string_view text);

  std::string text() const;
  // Writes a temporary file beside the target and renames it over the target,
  // creating the folder if needed; throws std::runtime_error on failure.
  void save(const std::filesystem::path& file) const;

  // Keys compare without regard to ASCII case.
  std::optional<std::string> get(std::string_view key) const;
  void set(std::string_view key, std::string_view value);
  void erase(std::string_view key);
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string, NameLess> entries_;
};

}  // namespace pixmura::platform
