#include "tests/support/temp_dir.hpp"

#include <stdlib.h>

#include <stdexcept>

#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pixmura-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScopedTwipsPerPixel::ScopedTwipsPerPixel(float x, float y)
    : oldX_(platform::Screen::TwipsPerPixelX()), oldY_(platform::Screen::TwipsPerPixelY()) {
  platform::Screen::setTwipsPerPixel(x, y);
}

ScopedTwipsPerPixel::~ScopedTwipsPerPixel() { platform::Screen::setTwipsPerPixel(oldX_, oldY_); }

}  // namespace pixmura::testing
