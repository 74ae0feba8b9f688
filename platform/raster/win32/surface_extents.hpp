#pragma once
// The memory DCs of our own surfaces and the pixels each draws into, so that a
// transfer between them clips without asking GDI for their bitmaps: each of
// those questions is a call into the graphics driver, and they took a tenth of
// a frame of moving sprites. GDI clips to the real bitmaps after us anyway.
#include <windows.h>

#include <optional>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// view stays the DC's current pixels (none while it holds its default bitmap)
// until the DC is forgotten, before it is deleted.
void rememberSurfaceDc(HDC dc, const PixelView& view);
void forgetSurfaceDc(HDC dc);

// The current pixels of a surface's DC; none for any other handle.
std::optional<PixelView> surfacePixelsOf(HDC dc);

}  // namespace pixmura::platform
