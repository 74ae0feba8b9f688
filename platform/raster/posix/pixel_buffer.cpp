/*
 * Turns shared pixels into the buffer's own, releasing shared_ only after the copy has read them.
 */
#include "platform/raster/posix/pixel_buffer.hpp"

namespace pixmura::platform {

void PixelBuffer::ownCopy() {
  const ConstPixelView from = view_;
  own_.resize(pixelCount(from.width, from.height));
  view_ = {own_.data(), from.width, from.height, from.width};
  copyPixels(from, view_);
  shared_.reset();
}

}  // namespace pixmura::platform
