#pragma once
// The screen's twips per pixel, process-wide. 15 by default; tests set others.
// Inline, because every pixel read and write at a twip position divides by them.

namespace pixmura::platform::Screen {

namespace detail {
inline float twipsPerPixelX = 15.0f;
inline float twipsPerPixelY = 15.0f;
}  // namespace detail

inline float TwipsPerPixelX() { return detail::twipsPerPixelX; }
inline float TwipsPerPixelY() { return detail::twipsPerPixelY; }

inline void setTwipsPerPixel(float x, float y) {
  detail::twipsPerPixelX = x;
  detail::twipsPerPixelY = y;
}

}  // namespace pixmura::platform::Screen
