#include "platform/hosting/portable/registry_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pixmura::platform {

namespace {

// The spaces belong to the separator, so a key may contain a bare equals sign: "a=b = c" has the
// key "a=b".
constexpr std::string_view kSeparator = " = ";
constexpr std::string_view kHeader = "# Pixmura registry: one \"key = value\" line per entry\n";

std::filesystem::path configHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config";
  throw std::runtime_error("no HOME for the registry file");
}

bool isComment(std::string_view line) {
  // The blank test comes first, so front() is never called on an empty line. Only a '#' in the
  // first column marks a comment.
  return line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#';
}

// A replaced file keeps its permissions; a new one gets the usual 0644.
void keepPermissions(int fd, const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  const auto mode = error
                        ? static_cast<mode_t>(0644)
                        : static_cast<mode_t>(status.permissions() & std::filesystem::perms::mask);
  if (::fchmod(fd, mode) != 0) throw std::runtime_error("cannot set the mode of " + file.string());
}

void writeAll(int fd, const std::string& text, const std::string& name) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) throw std::runtime_error("cannot write " + name);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::filesystem::path RegistryFile::defaultLocation() {
  if (const char* file = std::getenv("PIXMURA_REGISTRY"); file && *file) return file;
  return configHome() / "pixmura" / "registry";
}

RegistryFile RegistryFile::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::error_code error;
    if (!std::filesystem::exists(file, error) && !error) return {};
    throw std::runtime_error("cannot read " + file.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return parse(text.str());
}

RegistryFile RegistryFile::parse(std::string_view text) {
  RegistryFile registry;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (isComment(line)) continue;
    const std::size_t split = line.find(kSeparator);
    if (split == std::string_view::npos || split == 0)
      throw std::runtime_error("not a registry entry: " + std::string(line));
    registry.set(line.substr(0, split), line.substr(split + kSeparator.size()));
  }
  return registry;
}

std::string RegistryFile::text() const {
  // Comments are not kept in the map, so those of a loaded file are replaced by this header on
  // saving.
  std::string out(kHeader);
  for (const auto& [key, value] : entries_) out += key + std::string(kSeparator) + value + "\n";
  return out;
}

void RegistryFile::save(const std::filesystem::path& file) const {
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  std::filesystem::create_directories(folder);
  std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw std::runtime_error("cannot write beside " + file.string());
  try {
    keepPermissions(fd, file);
    writeAll(fd, text(), temporary);
    if (::fsync(fd) != 0) throw std::runtime_error("cannot write " + temporary);
  } catch (...) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw;
  }
  const bool closed = ::close(fd) == 0;
  if (!closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot replace " + file.string());
  }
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
    throw std::invalid_argument("not a registry entry: " + std::string(key));
  const auto found = entries_.find(key);
  if (found != entries_.end())
    found->second = value;
  else
    entries_.emplace(std::string(key), std::string(value));
}

void RegistryFile::erase(std::string_view key) {
  const auto found = entries_.find(key);
  // Erasing an absent key does nothing.
  if (found != entries_.end()) entries_.erase(found);
}

}  // namespace pixmura::platform
