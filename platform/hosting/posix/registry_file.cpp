#include "platform/hosting/posix/registry_file.hpp"

#include <stdlib.h>

#include <algorithm>
#include <span>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/hosting/posix/text_lines.hpp"
#include "platform/pictures/file_access.hpp"

namespace pixmura::platform {

namespace {

constexpr std::string_view kSeparator = " = ";
constexpr std::string_view kHeader = "# Pixmura registry: one \"key = value\" line per entry\n";

std::filesystem::path configHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config";
  raiseRuntimeError(RuntimeError::PathNotFound);
}

bool isComment(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#';
}

}  // namespace

std::filesystem::path RegistryFile::defaultLocation() {
  if (const char* file = std::getenv("PIXMURA_REGISTRY"); file && *file) return file;
  return configHome() / "pixmura" / "registry";
}

RegistryFile RegistryFile::load(const std::filesystem::path& file) {
  return atInterface([&] {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return RegistryFile{};
    const auto content = readWholeFile(file.string());
    return parse({reinterpret_cast<const char*>(content.data()), content.size()}, file.string());
  });
}

RegistryFile RegistryFile::parse(std::string_view text, std::string_view fileName) {
  return atInterface([&] {
    RegistryFile registry;
    forEachLine(text, [&](std::string_view line, std::size_t number) {
      if (isComment(line)) return;
      const std::size_t split = line.find(kSeparator);
      // A lone CR inside a line is not a line end: set() refuses it.
      if (split == std::string_view::npos || split == 0 || line.find('\r') != std::string_view::npos)
        raiseAtLine(RuntimeError::InvalidFileFormat, fileName, number);
      registry.set(line.substr(0, split), line.substr(split + kSeparator.size()));
    });
    return registry;
  });
}

std::string RegistryFile::text() const {
  std::string out(kHeader);
  for (const auto& [key, value] : entries_) out += key + std::string(kSeparator) + value + "\n";
  return out;
}

void RegistryFile::save(const std::filesystem::path& file) const {
  atInterface([&] {
    // A folder that cannot be made is reported by the write, as 76 or 70.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    const std::string content = text();
    writeFileAtomically(file.string(), std::as_bytes(std::span(content)));
  });
}

std::optional<std::string> RegistryFile::get(std::string_view key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void RegistryFile::set(std::string_view key, std::string_view value) {
  // One entry per line: a line break would split it.
  if (key.empty() || key.find_first_of("\r\n") != std::string_view::npos ||
      key.find(kSeparator) != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos)
    raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  const auto found = entries_.find(key);
  if (found != entries_.end())
    found->second = value;
  else
    entries_.emplace(std::string(key), std::string(value));
}

void RegistryFile::erase(std::string_view key) {
  const auto found = entries_.find(key);
  if (found != entries_.end()) entries_.erase(found);
}

}  // namespace pixmura::platform
