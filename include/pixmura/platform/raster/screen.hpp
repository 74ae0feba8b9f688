#pragma once
// The screen's twips per pixel, process-wide.
#include <cstdint>

#include "pixmura/config/export.hpp"

namespace pixmura::platform::Screen {

PIXMURA_API float TwipsPerPixelX() noexcept;
PIXMURA_API float TwipsPerPixelY() noexcept;
// Replaces the screen's own values (15 on the portable platform) for the
// process, as tests and headless hosts need.
PIXMURA_API void setTwipsPerPixel(float x, float y) noexcept;

}  // namespace pixmura::platform::Screen
