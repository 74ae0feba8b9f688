/*
 * Ties a pixel buffer to a device context for as long as the surface lives. Each constructor
 * attaches the heap-held buffer and keeps the handle and a pointer to the buffer's current view;
 * later calls change the buffer in place, so both stay in use. Negative sizes raise a runtime
 * error before the buffer is touched.
 */
#include "pixmura/platform/raster/surface.hpp"

#include <algorithm>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/posix/picture_content.hpp"
#include "platform/raster/posix/device_context_table.hpp"

namespace pixmura::platform {

struct Surface::Backing {
  PixelBuffer buffer;
};

namespace {

std::int32_t checkedExtent(std::int32_t pixels) {
  if (pixels < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return pixels;
}

}  // namespace

Surface::Surface() : backing_(std::make_unique<Backing>()) {
  view_ = &backing_->buffer.currentView();
  hdc_ = attachDeviceContext(backing_->buffer);
}

Surface::Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill)
    : backing_(std::make_unique<Backing>(
          Backing{PixelBuffer(checkedExtent(pixelWidth), checkedExtent(pixelHeight),
                              pixelWordOf(fill))})) {
  view_ = &backing_->buffer.currentView();
  hdc_ = attachDeviceContext(backing_->buffer);
}

// The body runs before backing_ is destroyed, so the handle is detached while its buffer still
// exists.
Surface::~Surface() { detachDeviceContext(hdc_); }

PixelView Surface::pixels() { return backing_->buffer.view(); }

// Pictures never change, so the surface shows the picture's own pixels until
// something draws into it.
void Surface::assign(const PictureRef& picture) {
  // A null picture leaves a surface of 0 by 0 pixels.
  if (picture)
    backing_->buffer.share(picture, pixelsOf(*picture));
  else
    backing_->buffer.reset(0, 0);
}

void Surface::assignForDrawing(const PictureRef& picture) {
  assign(picture);
  backing_->buffer.reserveOwnCopy();
}

void Surface::resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill) {
  backing_->buffer.reset(checkedExtent(pixelWidth), checkedExtent(pixelHeight), pixelWordOf(fill));
}

void Surface::clear(ColorRef fill) { resize(pixelWidth(), pixelHeight(), fill); }

}  // namespace pixmura::platform
