/*
 * Describes and owns blocks of 32-bit pixels. The two view types only borrow memory and find each
 * row through the stride, so they must not outlive the pixels they point to. The buffer owns its
 * memory and hands out views of it with no padding between rows.
 */
#pragma once
// A block of 32-bit pixels (B,G,R,X), rows top-down.
#include <cstdint>
#include <vector>

#include "pixmura/platform/raster/colorref.hpp"

namespace pixmura::platform {

struct PixelView {
  PixelWord* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // in pixels

  // The row index is widened before multiplying, so the product cannot overflow 32 bits. With a
  // stride of 10, row 3 starts 30 pixels in. The index is not checked against the height.
  PixelWord* row(std::int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct ConstPixelView {
  const PixelWord* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // in pixels

  ConstPixelView() = default;
  ConstPixelView(const PixelWord* p, std::int32_t w, std::int32_t h, std::int32_t s)
      : pixels(p), width(w), height(h), stride(s) {}
  // Implicit, so a writable view can be passed wherever a read-only one is expected.
  ConstPixelView(const PixelView& v)  // NOLINT(google-explicit-constructor)
      : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}

  const PixelWord* row(std::int32_t y) const {
    return pixels + static_cast<std::ptrdiff_t>(y) * stride;
  }
};

// Owns its pixels; a size change discards the old content.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  // Each extent is widened before multiplying: 50000 x 50000 would overflow a 32-bit signed
  // product. Extents must not be negative, since the cast would turn -1 into a huge count.
  PixelBuffer(std::int32_t width, std::int32_t height, PixelWord fill = 0)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  // The view stays valid only until the next reset or the buffer's end.
  PixelView view() { return {pixels_.data(), width_, height_, width_}; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }

  // The extents change only after the allocation has succeeded, so a throwing assign leaves the
  // old width and height.
  void reset(std::int32_t width, std::int32_t height, PixelWord fill = 0) {
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    width_ = width;
    height_ = height;
  }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<PixelWord> pixels_;
};

}  // namespace pixmura::platform
