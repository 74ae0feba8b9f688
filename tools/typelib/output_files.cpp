/*
 * Reads whole files as bytes and compares them before touching the target, so an unchanged output
 * keeps its modification time.
 */
#include "tools/typelib/output_files.hpp"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace pixmura::tools {

namespace {

std::optional<std::string> contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void writeIfChanged(const std::filesystem::path& file, std::string_view content) {
  // A missing or unreadable file gives nullopt, which differs even from empty content, so the
  // write goes ahead.
  if (contentOf(file) == content) return;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void keepIfChanged(const std::filesystem::path& written, const std::filesystem::path& file) {
  const auto fresh = contentOf(written);
  if (!fresh) throw std::runtime_error("cannot read " + written.string());
  // Here fresh holds a value, so a missing target counts as different and takes the rename.
  if (contentOf(file) == fresh)
    std::filesystem::remove(written);
  else
    std::filesystem::rename(written, file);
}

}  // namespace pixmura::tools
