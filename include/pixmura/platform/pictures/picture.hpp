#pragma once
// The picture object: an immutable, shared image. Several surfaces may take the
// same picture; none of them ever changes it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "pixmura/platform/raster/pixel_view.hpp"

namespace pixmura::platform {

class Picture {
 public:
  // pixels holds width x height words, rows top-down.
  Picture(std::int32_t width, std::int32_t height, std::vector<PixelWord> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<PixelWord> pixels_;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace pixmura::platform
