#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::platform::Screen {
namespace {

// The portable platform's screen: 96 pixels to the inch.
float twipsPerPixelX = 15.0f;
float twipsPerPixelY = 15.0f;

}  // namespace

float TwipsPerPixelX() noexcept { return twipsPerPixelX; }
float TwipsPerPixelY() noexcept { return twipsPerPixelY; }

void setTwipsPerPixel(float x, float y) noexcept {
  twipsPerPixelX = x;
  twipsPerPixelY = y;
}

}  // namespace pixmura::platform::Screen
