#pragma once
// The memory DCs of our own surfaces and the pixels each draws into, so that a
// transfer between them neither asks GDI for their bitmaps (each question is a
// call into the graphics driver; they took a tenth of a frame of moving
// sprites) nor goes through GDI at all: our surfaces' DCs keep GDI's defaults
// (no clipping region, no transform), so a block between two of them is plain
// pixel work on the DIB sections' rows.
#include <windows.h>

#include <optional>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// Told again on every change of pixels (an empty view while the DC holds its
// default bitmap); forgotten before the DC is deleted.
void rememberSurfaceDc(HDC dc, PixelView pixels);
void forgetSurfaceDc(HDC dc);

// The pixels of a surface's DC; none for any other handle.
std::optional<PixelView> surfacePixelsOf(HDC dc);

// GDI may queue a transfer until it is flushed. One into a surface is flushed
// at once, since the surface's pixel views read its bits; one out of a surface
// into another's DC is left queued, as a plain GDI program leaves it, and
// noted, so that our code flushes it before it next writes a surface's bits.
void noteGdiMayReadSurfaces();
void settleGdi();  // flushes when one was noted
void flushGdi();

}  // namespace pixmura::platform
