#pragma once
// The portable backend's own pixel memory.
#include <cstdint>
#include <vector>

#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

// Owns its pixels; a size change discards the old content.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(std::int32_t width, std::int32_t height, PixelWord fill = 0)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  PixelView view() { return {pixels_.data(), width_, height_, width_}; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }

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
