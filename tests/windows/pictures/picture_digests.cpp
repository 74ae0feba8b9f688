// Loads every picture file a list names, as LoadPicture loads it, and writes one
// line for each: its name, then its size and a digest of its pixels, or the
// error number; then the microseconds the load took. Built for Linux and for
// Windows, so that the two builds' lines can be compared.
//
//   picture_digests LIST OUTPUT
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/pixel_grid.hpp"

namespace {

// FNV-1a over the pixels' words, rows top-down.
std::uint64_t digestOf(const pixmura::testing::PixelGrid& grid) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const auto& row : grid.rows)
    for (std::uint32_t word : row)
      for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((word >> shift) & 0xFF)) * 1099511628211ull;
  return hash;
}

std::string resultOf(const std::string& path) {
  try {
    const auto grid = pixmura::testing::gridOf(*pixmura::platform::LoadPicture(path));
    char text[64];
    std::snprintf(text, sizeof text, "%d x %d %016" PRIx64, grid.width(), grid.height(), digestOf(grid));
    return text;
  } catch (const pixmura::platform::AutomationError& error) {
    return "error " + std::to_string(error.Number());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: picture_digests LIST OUTPUT\n");
    return 2;
  }
  std::ifstream list(argv[1]);
  std::ofstream output(argv[2]);
  for (std::string line; std::getline(list, line);) {
    const auto tab = line.find('\t');  // name, then the path this build opens
    const auto started = std::chrono::steady_clock::now();
    const std::string result = resultOf(line.substr(tab + 1));
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    // Flushed each time: a load that takes the process down names its file.
    output << line.substr(0, tab) << '\t' << result << '\t' << took.count() << std::endl;
  }
  return output ? 0 : 1;
}
