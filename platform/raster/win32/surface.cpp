#include "pixmura/platform/raster/surface.hpp"

#include <windows.h>

#include <algorithm>
#include <span>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/win32/dib_format.hpp"
#include "platform/pictures/win32/picture_rendering.hpp"
#include "platform/raster/win32/gdi_handles.hpp"
#include "platform/raster/win32/surface_extents.hpp"

namespace pixmura::platform {

// A memory DC with a 32-bit top-down DIB section selected into it. A surface of
// no pixels has no DIB: the DC keeps its default bitmap, which transfers treat
// as empty.
struct Surface::Backing {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ original = nullptr;
  HBITMAP bitmap = nullptr;
  PixelView view;

  Backing() {
    if (!dc) raiseRuntimeError(RuntimeError::OutOfMemory);
    rememberSurfaceDc(dc, {});
  }
  ~Backing() {
    release();
    forgetSurfaceDc(dc);
    DeleteDC(dc);
  }
  void release() {
    if (!bitmap) return;
    settleGdi();  // a queued transfer may still read the bitmap
    SelectObject(dc, original);
    DeleteObject(bitmap);
    bitmap = nullptr;
    view = {};
    rememberSurfaceDc(dc, {});
  }
  // Earlier content is gone; the new pixels are filled.
  void reset(std::int32_t width, std::int32_t height, PixelWord fill) {
    release();
    if (width == 0 || height == 0) return;
    const BITMAPINFO info = topDownBitmapInfo(width, height);
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) raiseRuntimeError(RuntimeError::OutOfMemory);
    original = SelectObject(dc, bitmap);
    view = {static_cast<PixelWord*>(bits), width, height, width};
    rememberSurfaceDc(dc, view);
    for (std::int32_t y = 0; y < height; ++y) std::fill_n(view.row(y), width, fill);
  }
};

namespace {

std::int32_t checkedExtent(std::int32_t pixels) {
  if (pixels < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return pixels;
}

}  // namespace

Surface::Surface() : backing_(std::make_unique<Backing>()) {
  view_ = &backing_->view;
  hdc_ = hdcOfGdi(backing_->dc);
}

Surface::Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill) : Surface() {
  resize(pixelWidth, pixelHeight, fill);
}

Surface::~Surface() = default;

// The DIB is the surface's own: every surface renders its pictures into it.
PixelView Surface::pixels() {
  settleGdi();  // the caller may write them
  return backing_->view;
}

void Surface::assign(const PictureRef& picture) {
  backing_->reset(picture ? picture->width() : 0, picture ? picture->height() : 0, 0);
  GdiFlush();  // GDI may still be drawing into the DIB
  if (!picture || !backing_->bitmap) return;
  const PixelView view = backing_->view;
  renderPicture(*picture, backing_->dc, view.width, view.height);
  GdiFlush();
  // OLE draws some pictures with their alpha byte set; X stays 0 in a surface.
  for (std::int32_t y = 0; y < view.height; ++y)
    for (PixelWord& pixel : std::span(view.row(y), static_cast<std::size_t>(view.width))) pixel &= 0x00FFFFFFu;
}

void Surface::assignForDrawing(const PictureRef& picture) { assign(picture); }

void Surface::resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill) {
  backing_->reset(checkedExtent(pixelWidth), checkedExtent(pixelHeight), pixelWordOf(fill));
  GdiFlush();
}

void Surface::clear(ColorRef fill) { resize(pixelWidth(), pixelHeight(), fill); }

}  // namespace pixmura::platform
