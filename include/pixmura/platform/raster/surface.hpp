#pragma once
// A hidden picture surface: keeps what is drawn into it, measures exactly the
// picture last assigned to it, and is addressed in twips.
#include <cstdint>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/raster/colorref.hpp"
#include "pixmura/platform/raster/device_context.hpp"
#include "pixmura/platform/raster/pixel_view.hpp"
#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::platform {

class Surface {
 public:
  Surface();
  Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill = kBlack);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The picture shows at (0, 0), the surface takes its size, earlier drawing is gone.
  void assign(const Picture& picture);
  void resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill);
  void clear(ColorRef fill);

  std::int32_t pixelWidth() const { return buffer_.width(); }
  std::int32_t pixelHeight() const { return buffer_.height(); }
  // In twips, single precision.
  float Width() const { return static_cast<float>(pixelWidth()) * Screen::TwipsPerPixelX(); }
  float Height() const { return static_cast<float>(pixelHeight()) * Screen::TwipsPerPixelY(); }

  Hdc hDC() const { return hdc_; }
  PixelView pixels() { return buffer_.view(); }
  ConstPixelView pixels() const { return buffer_.view(); }

  // Colour at a twip position; -1 outside the picture.
  std::int32_t Point(float x, float y) const {
    PixelWord* p = pixelAt(x, y);
    return p ? static_cast<std::int32_t>(colorRefOf(*p)) : -1;
  }
  // Outside the picture nothing happens.
  void PSet(float x, float y, ColorRef color) {
    if (PixelWord* p = pixelAt(x, y)) *p = pixelWordOf(color);
  }

 private:
  PixelWord* pixelAt(float x, float y) const {
    const float px = x / Screen::TwipsPerPixelX();
    const float py = y / Screen::TwipsPerPixelY();
    // Inside the picture both are non-negative, where truncation is the floor; NaN
    // fails every comparison.
    if (!(px >= 0.0f && py >= 0.0f && px < static_cast<float>(buffer_.width()) &&
          py < static_cast<float>(buffer_.height())))
      return nullptr;
    auto& self = const_cast<PixelBuffer&>(buffer_);
    return self.view().row(static_cast<std::int32_t>(py)) + static_cast<std::int32_t>(px);
  }

  PixelBuffer buffer_;
  Hdc hdc_;
};

}  // namespace pixmura::platform
