#pragma once
// The format of every device-independent bitmap the platform makes: 32 bits a
// pixel, B, G, R, X, rows top-down, as pixel views and the portable surfaces
// run.
#include <windows.h>

namespace pixmura::platform {

inline BITMAPINFO topDownBitmapInfo(LONG width, LONG height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace pixmura::platform
