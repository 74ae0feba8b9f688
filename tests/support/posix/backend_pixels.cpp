// The portable backend's pictures hold their pixels; its device contexts are
// entries of its own table.
#include "platform/pictures/posix/picture_content.hpp"
#include "platform/raster/posix/device_context_table.hpp"
#include "tests/support/device_contexts.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {

platform::PictureRef pictureOf(const PixelGrid& grid) {
  std::vector<platform::PixelWord> pixels;
  pixels.reserve(static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height()));
  for (const auto& row : grid.rows)
    for (ColorRef c : row) pixels.push_back(platform::pixelWordOf(c));
  return platform::makePicture(grid.width(), grid.height(), std::move(pixels));
}

PixelGrid gridOf(const platform::Picture& picture) { return gridOf(platform::pixelsOf(picture)); }

bool namesNothing(platform::Hdc hdc) { return platform::resolveDeviceContext(hdc) == nullptr; }

}  // namespace pixmura::testing
