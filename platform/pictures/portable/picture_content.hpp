#pragma once
// The portable backend's pictures: their pixels, rows top-down.
#include <cstdint>
#include <vector>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "platform/pictures/readers/pixel_store.hpp"

namespace pixmura::platform {

class PixelPicture final : public Picture {
 public:
  // pixels holds width x height words.
  PixelPicture(std::int32_t width, std::int32_t height, PixelStore pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  std::int32_t width() const override { return width_; }
  std::int32_t height() const override { return height_; }
  ConstPixelView view() const { return {pixels_.data(), width_, height_, width_}; }

 private:
  std::int32_t width_;
  std::int32_t height_;
  PixelStore pixels_;
};

inline PictureRef makePicture(std::int32_t width, std::int32_t height, PixelStore pixels) {
  return std::make_shared<const PixelPicture>(width, height, std::move(pixels));
}
// From pixels made elsewhere (tests, benchmarks): a copy.
inline PictureRef makePicture(std::int32_t width, std::int32_t height,
                              const std::vector<PixelWord>& pixels) {
  return makePicture(width, height, PixelStore(pixels.begin(), pixels.end()));
}

// Every picture of this backend is a PixelPicture.
inline ConstPixelView pixelsOf(const Picture& picture) {
  return static_cast<const PixelPicture&>(picture).view();
}

}  // namespace pixmura::platform
