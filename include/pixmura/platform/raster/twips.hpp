#pragma once
// Converting between twips and pixels at the screen's resolution, in single
// precision as the platform measures.
#include <cstdint>

#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::platform {

inline float twipsOfPixelsX(float pixels) { return pixels * Screen::TwipsPerPixelX(); }
inline float twipsOfPixelsY(float pixels) { return pixels * Screen::TwipsPerPixelY(); }
inline float pixelsOfTwipsX(float twips) { return twips / Screen::TwipsPerPixelX(); }
inline float pixelsOfTwipsY(float twips) { return twips / Screen::TwipsPerPixelY(); }

}  // namespace pixmura::platform
