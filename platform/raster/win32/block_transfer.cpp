#include "pixmura/platform/raster/block_transfer.hpp"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>

#include "pixmura/platform/raster/surface.hpp"
#include "platform/raster/block_clipping.hpp"
#include "platform/raster/saved_block_drawing.hpp"
#include "platform/raster/win32/gdi_handles.hpp"
#include "platform/raster/win32/slim_lock.hpp"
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

// What transfers need to know of a memory DC's bitmap. A DC with no bitmap of
// its own holds the 1 x 1 monochrome default: an empty surface. Its pixels are
// plain when they are our surfaces' bytes, blue, green, red (and a fourth),
// whatever else they are: a copy from ours into them and back is then exact.
struct BitmapFacts {
  Extent extent;
  bool plainPixels;
};

bool plainPixelsOf(const DIBSECTION& dib, bool isDib) {
  if (dib.dsBm.bmBitsPixel != 24 && dib.dsBm.bmBitsPixel != 32) return false;
  if (!isDib || dib.dsBmih.biCompression == BI_RGB) return true;
  return dib.dsBmih.biCompression == BI_BITFIELDS && dib.dsBitfields[0] == 0xFF0000 &&
         dib.dsBitfields[1] == 0xFF00 && dib.dsBitfields[2] == 0xFF;
}

BitmapFacts factsOf(HGDIOBJ selected) {
  DIBSECTION dib{};  // GetObject fills only its BITMAP for other bitmaps than DIB sections
  const int size = GetObject(selected, sizeof dib, &dib);
  if (size != sizeof dib && size != sizeof dib.dsBm) return {{0, 0}, false};
  const BITMAP& bitmap = dib.dsBm;
  if (bitmap.bmBitsPixel == 1 && bitmap.bmWidth == 1 && bitmap.bmHeight == 1) return {{0, 0}, false};
  return {{bitmap.bmWidth, bitmap.bmHeight}, plainPixelsOf(dib, size == sizeof dib)};
}

// GDI answers what a bitmap is through the graphics driver, a call that took a
// tenth of a drawing call; a bitmap never changes, and a sprite's transfers ask
// about one target's, so the last answer is kept. GDI's handles carry a count
// of their place's reuses, so a later bitmap is unlikely to bring back an
// earlier one's value; were it so, GDI still clips to the real bitmap after us.
// A slim lock of Windows' own: a thread-local answer cost more, through
// MinGW's emulated thread storage.
BitmapFacts selectedBitmapOf(HDC dc) {
  struct Known {
    HGDIOBJ bitmap;
    BitmapFacts facts;
  };
  static SRWLOCK lock = SRWLOCK_INIT;
  static Known last{};
  HGDIOBJ selected = GetCurrentObject(dc, OBJ_BITMAP);
  const Known known = [&] {
    const SharedHold hold(lock);
    return last;
  }();
  if (selected != nullptr && selected == known.bitmap) return known.facts;
  const Known asked{selected, factsOf(selected)};
  const ExclusiveHold hold(lock);
  last = asked;
  return asked.facts;
}

// The size of what a DC other than our surfaces' draws into; none when the
// handle names no DC. Other DCs than memory DCs (a window's) GDI clips itself.
std::optional<Extent> foreignExtentOf(HDC dc) {
  const DWORD type = GetObjectType(dc);
  if (type == 0) return std::nullopt;
  if (type != OBJ_MEMDC) return Extent{kOpen, kOpen};
  return selectedBitmapOf(dc).extent;
}

std::optional<Extent> extentOf(HDC dc, const std::optional<PixelView>& ours) {
  if (ours) return Extent{ours->width, ours->height};
  return foreignExtentOf(dc);
}

struct Clipped {
  ClippedSpan columns;
  ClippedSpan rows;
  bool empty() const { return columns.length <= 0 || rows.length <= 0; }
};

Clipped clip(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, Extent to,
             std::int32_t sourceX, std::int32_t sourceY, Extent from) {
  return {clipAxis(x, sourceX, width, to.width, from.width), clipAxis(y, sourceY, height, to.height, from.height)};
}

// Between our own surfaces GDI would only run the same loops, behind calls
// into the graphics driver that cost more than a sprite's pixels. The sources
// are other surfaces than the destination here, so no row overlaps another.
struct OwnRows {
  PixelView to;
  Clipped block;

  std::size_t width() const { return static_cast<std::size_t>(block.columns.length); }
  PixelWord* destination(std::int64_t r) const {
    return to.row(static_cast<std::int32_t>(block.rows.destination + r)) + block.columns.destination;
  }
  const PixelWord* source(const PixelView& from, std::int64_t r) const {
    return from.row(static_cast<std::int32_t>(block.rows.source + r)) + block.columns.source;
  }
};

template <typename Combine>
void combineRows(const OwnRows& rows, const PixelView& from, Combine combine) {
  const std::size_t width = rows.width();
  for (std::int64_t r = 0; r < rows.block.rows.length; ++r) {
    PixelWord* __restrict d = rows.destination(r);
    const PixelWord* __restrict s = rows.source(from, r);
    for (std::size_t i = 0; i < width; ++i) d[i] = combine(d[i], s[i]);
  }
}

void transferOwn(const OwnRows& rows, const PixelView& from, RasterOp rop) {
  switch (rop) {
    case RasterOp::SrcCopy:
      return combineRows(rows, from, [](PixelWord, PixelWord s) { return s; });
    case RasterOp::SrcAnd:
      return combineRows(rows, from, [](PixelWord d, PixelWord s) { return d & s; });
    case RasterOp::SrcInvert:
      return combineRows(rows, from, [](PixelWord d, PixelWord s) { return d ^ s; });
  }
}

// The mask's AND and the picture's XOR in one pass over the destination.
void maskOwn(const OwnRows& rows, const PixelView& mask, const PixelView& picture) {
  const std::size_t width = rows.width();
  for (std::int64_t r = 0; r < rows.block.rows.length; ++r) {
    PixelWord* __restrict d = rows.destination(r);
    const PixelWord* __restrict m = rows.source(mask, r);
    const PixelWord* __restrict p = rows.source(picture, r);
    for (std::size_t i = 0; i < width; ++i) d[i] = (d[i] & m[i]) ^ p[i];
  }
}

// Flushed as surface_extents.hpp says: at once into a surface, before our next
// write of one out of it, and into the DCs of others by their owners, as after
// any GDI call of theirs.
void transferThroughGdi(HDC to, bool toOurs, HDC from, bool fromOurs, const Clipped& block, RasterOp rop) {
  BitBlt(to, static_cast<int>(block.columns.destination), static_cast<int>(block.rows.destination),
         static_cast<int>(block.columns.length), static_cast<int>(block.rows.length), from,
         static_cast<int>(block.columns.source), static_cast<int>(block.rows.source), static_cast<DWORD>(rop));
  if (toOurs)
    flushGdi();
  else if (fromOurs)
    noteGdiMayReadSurfaces();
}

// A destination whose size is known already.
struct Destination {
  HDC dc;
  std::optional<PixelView> ours;
  Extent extent;
};

bool transferInto(const Destination& to, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  HDC from, std::int32_t sourceX, std::int32_t sourceY, RasterOp rop) {
  const std::optional<PixelView> ourSource = surfacePixelsOf(from);
  const std::optional<Extent> fromExtent = extentOf(from, ourSource);
  if (!fromExtent) return false;
  // Clipped here first, so that 32-bit positions GDI cannot take still transfer
  // what lies inside both contexts, exactly as the portable backend does.
  const Clipped block = clip(x, y, width, height, to.extent, sourceX, sourceY, *fromExtent);
  if (block.empty()) return true;
  if (to.ours && ourSource && to.dc != from) {
    settleGdi();
    transferOwn({*to.ours, block}, *ourSource, rop);
  } else {
    transferThroughGdi(to.dc, to.ours.has_value(), from, ourSource.has_value(), block, rop);
  }
  return true;
}

bool transfer(HDC to, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, HDC from,
              std::int32_t sourceX, std::int32_t sourceY, RasterOp rop) {
  if (!knownRasterOp(rop)) return false;
  const std::optional<PixelView> ourTarget = surfacePixelsOf(to);
  const std::optional<Extent> toExtent = extentOf(to, ourTarget);
  return toExtent && transferInto({to, ourTarget, *toExtent}, x, y, width, height, from, sourceX, sourceY, rop);
}

// A target of GDI's own with plain pixels (so that the bitwise work in ours and
// a copy into it give what GDI's AND and XOR give in it), where transfers land
// where they are asked to: no
// scaling map, world transform or mirrored layout, which would spread a block
// saved from it otherwise than a block drawn into it. Its clipping region
// changes nothing: it keeps out the copy as it keeps out the AND and the XOR,
// and reads are not clipped.
// The target's size when it takes them.
std::optional<Extent> composedDrawsTarget(HDC dc) {
  if (GetObjectType(dc) != OBJ_MEMDC || GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE ||
      GetLayout(dc) != 0)
    return std::nullopt;
  const BitmapFacts facts = selectedBitmapOf(dc);
  if (!facts.plainPixels) return std::nullopt;
  return facts.extent;
}

bool sameSize(const PixelView& a, const PixelView& b) { return a.width == b.width && a.height == b.height; }

// Where a draw over saved pixels is put together before GDI copies it: one
// surface, grown when a larger sprite comes, so a draw allocates nothing.
class Composition {
 public:
  // False when no memory is left for it.
  bool draw(const Destination& to, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            const PixelView& mask, const PixelView& picture, const PixelView& saved) {
    const ExclusiveHold hold(lock_);
    if (!fits(mask)) return false;
    settleGdi();
    const PixelView into = surface_->pixels();
    for (std::int32_t r = 0; r < mask.height; ++r) {
      PixelWord* __restrict d = into.row(r);
      const PixelWord* __restrict m = mask.row(r);
      const PixelWord* __restrict p = picture.row(r);
      const PixelWord* __restrict b = saved.row(r);
      for (std::int32_t i = 0; i < mask.width; ++i) d[i] = (b[i] & m[i]) ^ p[i];
    }
    transferInto(to, x, y, std::min(width, mask.width), std::min(height, mask.height), gdiHandleOf(surface_->hDC()),
                 0, 0, RasterOp::SrcCopy);
    return true;
  }

 private:
  // The surface is made on first use, so that a process out of GDI's objects
  // or memory draws as before instead of failing.
  bool fits(const PixelView& block) {
    try {
      if (!surface_) surface_ = std::make_unique<Surface>();
      if (block.width <= surface_->pixelWidth() && block.height <= surface_->pixelHeight()) return true;
      surface_->resize(std::max(block.width, surface_->pixelWidth()), std::max(block.height, surface_->pixelHeight()),
                       kBlack);
      return true;
    } catch (...) {
      return false;
    }
  }

  SRWLOCK lock_ = SRWLOCK_INIT;
  std::unique_ptr<Surface> surface_;
};

Composition& composition() {
  static Composition shared;
  return shared;
}

}  // namespace

bool bitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, Hdc source, std::int32_t sourceX, std::int32_t sourceY,
            RasterOp rop) noexcept {
  return transfer(gdiHandleOf(destination), x, y, width, height, gdiHandleOf(source), sourceX, sourceY, rop);
}

void maskedBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, Hdc mask, Hdc picture) noexcept {
  HDC to = gdiHandleOf(destination), from = gdiHandleOf(mask), over = gdiHandleOf(picture);
  const std::optional<PixelView> ourTarget = surfacePixelsOf(to), ourMask = surfacePixelsOf(from),
                                 ourPicture = surfacePixelsOf(over);
  // One pass needs the picture to clip as the mask does, and neither to be the
  // destination.
  if (ourTarget && ourMask && ourPicture && to != from && to != over && sameSize(*ourMask, *ourPicture)) {
    const Clipped block = clip(x, y, width, height, {ourTarget->width, ourTarget->height}, 0, 0,
                               {ourMask->width, ourMask->height});
    settleGdi();
    if (!block.empty()) maskOwn({*ourTarget, block}, *ourMask, *ourPicture);
    return;
  }
  transfer(to, x, y, width, height, from, 0, 0, RasterOp::SrcAnd);
  transfer(to, x, y, width, height, over, 0, 0, RasterOp::SrcInvert);
}

// Onto a target of GDI's own, GDI's AND and XOR are two calls into the graphics
// driver, each costing more than a small sprite's pixels: the draw is put
// together from the saved pixels in our own memory and GDI copies it once.
void maskedBltOverSaved(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, Hdc mask, Hdc picture, Hdc saved) noexcept {
  HDC to = gdiHandleOf(destination);
  const std::optional<PixelView> ourMask = surfacePixelsOf(gdiHandleOf(mask)),
                                 ourPicture = surfacePixelsOf(gdiHandleOf(picture)),
                                 ourSaved = surfacePixelsOf(gdiHandleOf(saved));
  if (ourMask && ourPicture && ourSaved && sameSize(*ourMask, *ourPicture) && sameSize(*ourMask, *ourSaved) &&
      !surfacePixelsOf(to))
    if (const std::optional<Extent> extent = composedDrawsTarget(to);
        extent && composition().draw({to, std::nullopt, *extent}, x, y, width, height, *ourMask, *ourPicture,
                                     *ourSaved))
      return;
  maskedBlt(destination, x, y, width, height, mask, picture);
}

}  // namespace pixmura::platform
