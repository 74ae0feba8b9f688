#pragma once
// A hidden picture surface: keeps what is drawn into it, measures exactly the
// picture last assigned to it, and is addressed in twips. Its memory belongs to
// the platform; the rows are visible for pixel work.
#include <cstdint>
#include <memory>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/automation/object_refs.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/raster/device_context.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "pixmura/platform/raster/twips.hpp"

namespace pixmura::platform {

class PIXMURA_API Surface {
 public:
  Surface();
  // 5 "Invalid procedure call or argument" for a negative extent.
  Surface(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill = kBlack);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The picture shows at (0, 0), the surface takes its size, earlier drawing is
  // gone. Nothing (a null picture) leaves the surface 0 x 0.
  void assign(const PictureRef& picture);
  // The same for a surface that is drawn into: it has memory of its own for the
  // picture's size from here on, so the first drawing allocates nothing.
  void assignForDrawing(const PictureRef& picture);
  void resize(std::int32_t pixelWidth, std::int32_t pixelHeight, ColorRef fill);
  void clear(ColorRef fill);

  std::int32_t pixelWidth() const { return view_->width; }
  std::int32_t pixelHeight() const { return view_->height; }
  // In twips, single precision.
  float Width() const { return twipsOfPixelsX(static_cast<float>(pixelWidth())); }
  float Height() const { return twipsOfPixelsY(static_cast<float>(pixelHeight())); }

  Hdc hDC() const { return hdc_; }
  // Writable pixels: a surface showing a shared picture first takes a copy of its own.
  PixelView pixels();
  ConstPixelView pixels() const { return *view_; }

  // Colour at a twip position; -1 outside the picture.
  std::int32_t Point(float x, float y) const {
    const PixelWord* p = pixelAt(*view_, x, y);
    return p ? static_cast<std::int32_t>(colorRefOf(*p)) : -1;
  }
  // Outside the picture nothing happens.
  void PSet(float x, float y, ColorRef color) {
    if (pixelAt(*view_, x, y)) *pixelAt(pixels(), x, y) = pixelWordOf(color);
  }

 private:
  static PixelWord* pixelAt(const PixelView& view, float x, float y) {
    const float px = pixelsOfTwipsX(x);
    const float py = pixelsOfTwipsY(y);
    // Inside the picture both are non-negative, where truncation is the floor; NaN
    // fails every comparison.
    if (!(px >= 0.0f && py >= 0.0f && px < static_cast<float>(view.width) &&
          py < static_cast<float>(view.height)))
      return nullptr;
    return view.row(static_cast<std::int32_t>(py)) + static_cast<std::int32_t>(px);
  }
  struct Backing;  // the backend's pixel memory and device context
  std::unique_ptr<Backing> backing_;
  // The backend's view of its current pixels; it moves them (a size change, a
  // shared picture copied on a write through the device context), the view follows.
  const PixelView* view_ = nullptr;
  Hdc hdc_ = Hdc::None;
};

}  // namespace pixmura::platform
