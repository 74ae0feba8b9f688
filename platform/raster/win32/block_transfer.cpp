#include "pixmura/platform/raster/block_transfer.hpp"

#include <windows.h>

#include <optional>

#include "platform/raster/block_clipping.hpp"
#include "platform/raster/win32/gdi_handles.hpp"
#include "platform/raster/win32/surface_extents.hpp"

namespace pixmura::platform {
namespace {

bool knownRasterOp(RasterOp rop) {
  return rop == RasterOp::SrcCopy || rop == RasterOp::SrcAnd || rop == RasterOp::SrcInvert;
}

struct Extent {
  std::int64_t width;
  std::int64_t height;
};

// Unbounded where GDI knows the bounds and we do not.
constexpr std::int64_t kOpen = std::int64_t{1} << 40;

// The size of what a DC draws into as far as a transfer clips it; none when
// the handle names no DC. A memory DC draws into its bitmap, where one with no
// bitmap of its own holds the 1 x 1 monochrome default: an empty surface.
// Other DCs (a window's) GDI clips itself.
std::optional<Extent> extentOf(HDC dc) {
  if (const std::optional<SurfaceSize> size = surfaceSizeOf(dc)) return Extent{size->width, size->height};
  const DWORD type = GetObjectType(dc);
  if (type == 0) return std::nullopt;
  if (type != OBJ_MEMDC) return Extent{kOpen, kOpen};
  BITMAP bitmap{};
  if (GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bitmap, &bitmap) != sizeof bitmap)
    return Extent{0, 0};
  if (bitmap.bmBitsPixel == 1 && bitmap.bmWidth == 1 && bitmap.bmHeight == 1) return Extent{0, 0};
  return Extent{bitmap.bmWidth, bitmap.bmHeight};
}

}  // namespace

bool bitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, Hdc source, std::int32_t sourceX, std::int32_t sourceY,
            RasterOp rop) noexcept {
  HDC to = gdiHandleOf(destination), from = gdiHandleOf(source);
  if (!knownRasterOp(rop)) return false;
  const std::optional<Extent> toExtent = extentOf(to);
  const std::optional<Extent> fromExtent = toExtent ? extentOf(from) : std::nullopt;
  if (!fromExtent) return false;
  // Clipped here first, so that 32-bit positions GDI cannot take still transfer
  // what lies inside both contexts, exactly as the portable backend does.
  const ClippedSpan columns = clipAxis(x, sourceX, width, toExtent->width, fromExtent->width);
  const ClippedSpan rows = clipAxis(y, sourceY, height, toExtent->height, fromExtent->height);
  if (columns.length > 0 && rows.length > 0) {
    BitBlt(to, static_cast<int>(columns.destination), static_cast<int>(rows.destination),
           static_cast<int>(columns.length), static_cast<int>(rows.length), from,
           static_cast<int>(columns.source), static_cast<int>(rows.source),
           static_cast<DWORD>(rop));
    GdiFlush();
  }
  return true;
}

void maskedBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, Hdc mask, Hdc picture) noexcept {
  bitBlt(destination, x, y, width, height, mask, 0, 0, RasterOp::SrcAnd);
  bitBlt(destination, x, y, width, height, picture, 0, 0, RasterOp::SrcInvert);
}

}  // namespace pixmura::platform
