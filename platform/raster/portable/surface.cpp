#include "pixmura/platform/raster/surface.hpp"

#include <algorithm>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

std::int32_t checkedExtent(std::int32_t pixels) {
  if (pixels < 0) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  return pixels;
}

}  // namespace

Surface::Surface() : hdc_(attachDeviceContext(buffer_)) {}

Surface::Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill)
    : buffer_(checkedExtent(pixelWidth), checkedExtent(pixelHeight), pixelWordOf(fill)),
      hdc_(attachDeviceContext(buffer_)) {}

Surface::~Surface() { detachDeviceContext(hdc_); }

void Surface::assign(const Picture& picture) {
  buffer_.reset(picture.width(), picture.height());
  const ConstPixelView from = picture.view();
  const PixelView to = buffer_.view();
  for (std::int32_t y = 0; y < from.height; ++y)
    std::copy_n(from.row(y), from.width, to.row(y));
}

void Surface::resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill) {
  buffer_.reset(checkedExtent(pixelWidth), checkedExtent(pixelHeight), pixelWordOf(fill));
}

void Surface::clear(ColorRef fill) { resize(pixelWidth(), pixelHeight(), fill); }

}  // namespace pixmura::platform
