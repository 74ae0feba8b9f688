#pragma once
// The registry of the portable platform: a text file of "key = value" lines, keys
// being backslash-separated paths ("CLSID\{...}\InprocServer32"). Lines starting
// with '#' and blank lines are comments; every other entry, ours or not, is kept.
// An internal of the portable backend: the library and hosts reach the registry
// through registration.hpp and object_creation.hpp.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/name_order.hpp"

namespace pixmura::platform {

class RegistryFile {
 public:
  // The file named by PIXMURA_REGISTRY, else $XDG_CONFIG_HOME/pixmura/registry,
  // else ~/.config/pixmura/registry; 76 "Path not found" without a home folder.
  static std::filesystem::path defaultLocation();

  // A missing file reads as an empty registry. A file that cannot be read raises
  // the runtime's file errors (70 "Permission denied", 75 "Path/File access
  // error", ...); a line that is not an entry raises 321 "Invalid file format"
  // naming the file and the line. Lines end in LF or CR LF.
  static RegistryFile load(const std::filesystem::path& file);
  static RegistryFile parse(std::string_view text, std::string_view fileName = "registry");

  std::string text() const;
  // Replaces the target whole (or leaves it as it was), creating its folder if
  // needed; raises the runtime's file errors.
  void save(const std::filesystem::path& file) const;

  // Keys compare without regard to ASCII case.
  std::optional<std::string> get(std::string_view key) const;
  // Raises 5 "Invalid procedure call or argument" for an empty key, or a key or
  // value the one line of an entry cannot hold.
  void set(std::string_view key, std::string_view value);
  void erase(std::string_view key);
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string, NameLess> entries_;
};

}  // namespace pixmura::platform
