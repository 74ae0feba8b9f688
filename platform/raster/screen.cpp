/*
 * Holds one process-wide pair of twips-per-pixel values, which the setter replaces together.
 */
#include "platform/raster/screen.hpp"

namespace pixmura::platform::Screen {
namespace {
// 1440 twips to the inch over 96 pixels gives 15.
float twipsPerPixelX = 15.0f;
float twipsPerPixelY = 15.0f;
}  // namespace

float TwipsPerPixelX() { return twipsPerPixelX; }
float TwipsPerPixelY() { return twipsPerPixelY; }

void setTwipsPerPixel(float x, float y) {
  twipsPerPixelX = x;
  twipsPerPixelY = y;
}

}  // namespace pixmura::platform::Screen
