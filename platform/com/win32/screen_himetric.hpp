#pragma once
// HIMETRIC sizes in pixels of the screen, as OLE hosts measure pictures and
// controls.
#include <windows.h>

#include "platform/com/himetric.hpp"

namespace pixmura::platform {

// Rounded to the nearest pixel.
inline SIZE screenPixelsOfHimetric(SIZEL himetric) {
  HDC screen = GetDC(nullptr);
  const SIZE pixels{MulDiv(himetric.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
                    MulDiv(himetric.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace pixmura::platform
