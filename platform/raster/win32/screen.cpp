/*
 * Works out twips per pixel from the screen's resolution on first use and keeps the result for the
 * process. Setting values replaces the kept pair; done before the first read, it means the screen
 * is never asked.
 */
#include "pixmura/platform/raster/screen.hpp"

#include <windows.h>

#include <optional>

namespace pixmura::platform::Screen {
namespace {

constexpr float kTwipsPerInch = 1440.0f;

struct TwipsPerPixel {
  float x;
  float y;
};

// The screen's resolution, read once; tests may set other values.
std::optional<TwipsPerPixel>& chosen() {
  static std::optional<TwipsPerPixel> values;
  return values;
}

TwipsPerPixel current() {
  if (!chosen()) {
    HDC screen = GetDC(nullptr);
    // Without a screen DC, 96 stands in for the resolution.
    const int dpiX = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    const int dpiY = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    // At 120 pixels to the inch this gives 1440 / 120 = 12. The check for a positive value keeps
    // the division from meeting zero.
    chosen() = TwipsPerPixel{kTwipsPerInch / static_cast<float>(dpiX > 0 ? dpiX : 96),
                             kTwipsPerInch / static_cast<float>(dpiY > 0 ? dpiY : 96)};
  }
  return *chosen();
}

}  // namespace

float TwipsPerPixelX() noexcept { return current().x; }
float TwipsPerPixelY() noexcept { return current().y; }

void setTwipsPerPixel(float x, float y) noexcept { chosen() = TwipsPerPixel{x, y}; }

}  // namespace pixmura::platform::Screen
