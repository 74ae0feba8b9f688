#pragma once
// The memory DCs of our own surfaces and the size of the pixels each draws
// into, so that a transfer between them clips without asking GDI for their
// bitmaps: each of those questions is a call into the graphics driver, and they
// took a tenth of a frame of moving sprites. GDI clips to the real bitmaps
// after us anyway.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace pixmura::platform {

struct SurfaceSize {
  std::int32_t width;
  std::int32_t height;
};

// Told again on every change of size (0 x 0 while the DC holds its default
// bitmap); forgotten before the DC is deleted.
void rememberSurfaceDc(HDC dc, SurfaceSize size);
void forgetSurfaceDc(HDC dc);

// The size of a surface's DC; none for any other handle.
std::optional<SurfaceSize> surfaceSizeOf(HDC dc);

}  // namespace pixmura::platform
