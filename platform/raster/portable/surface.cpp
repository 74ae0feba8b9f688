/*
 * Keeps a surface's pixels in one buffer, registered under a device-context handle until the
 * surface is destroyed. A new picture, size or fill resets that buffer in place, so the handle
 * stays the same, and refreshView must follow because the reset may move the pixels view_ points
 * to.
 */
#include "pixmura/platform/raster/surface.hpp"

#include <algorithm>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/raster/portable/device_context_table.hpp"

namespace pixmura::platform {

struct Surface::Backing {
  PixelBuffer buffer;
};

namespace {

// Raises before the buffer is touched: cast to an unsigned size, -1 would ask for a huge
// allocation.
std::int32_t checkedExtent(std::int32_t pixels) {
  if (pixels < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return pixels;
}

}  // namespace

Surface::Surface() : backing_(std::make_unique<Backing>()) {
  hdc_ = attachDeviceContext(backing_->buffer);
}

Surface::Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill)
    : backing_(std::make_unique<Backing>(
          Backing{PixelBuffer(checkedExtent(pixelWidth), checkedExtent(pixelHeight),
                              pixelWordOf(fill))})) {
  hdc_ = attachDeviceContext(backing_->buffer);
  refreshView();
}

// Detaching comes before backing_ is destroyed, so the handle never names a freed buffer.
Surface::~Surface() { detachDeviceContext(hdc_); }

void Surface::refreshView() { view_ = backing_->buffer.view(); }

void Surface::assign(const PictureRef& picture) {
  const ConstPixelView from = picture ? pixelsOf(*picture) : ConstPixelView{};
  backing_->buffer.reset(from.width, from.height);
  refreshView();
  copyPixels(from, view_);
}

void Surface::resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill) {
  backing_->buffer.reset(checkedExtent(pixelWidth), checkedExtent(pixelHeight), pixelWordOf(fill));
  refreshView();
}

void Surface::clear(ColorRef fill) { resize(pixelWidth(), pixelHeight(), fill); }

}  // namespace pixmura::platform
