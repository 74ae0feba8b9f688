/*
 * Holds state for the length of one test: a randomly named folder under the system's temporary
 * directory, and the screen's twips per pixel, put back on destruction.
 */
#include "tests/support/temp_dir.hpp"

#include <random>
#include <stdexcept>

#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::testing {

// Making the folder is what claims the name, so two tests never share one.
TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("pixmura-test-" + std::to_string(random()));
    // create_directory returns false for a folder that already exists, which leads to another
    // name; other failures throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing, which would end the program
  // from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedTwipsPerPixel::ScopedTwipsPerPixel(float x, float y)
    : oldX_(platform::Screen::TwipsPerPixelX()), oldY_(platform::Screen::TwipsPerPixelY()) {
  platform::Screen::setTwipsPerPixel(x, y);
}

ScopedTwipsPerPixel::~ScopedTwipsPerPixel() { platform::Screen::setTwipsPerPixel(oldX_, oldY_); }

}  // namespace pixmura::testing
