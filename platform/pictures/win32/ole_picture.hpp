#pragma once
// Pictures on Windows are OLE picture objects, as hosts hand them over.
#include <ole2.h>
#include <olectl.h>

#include <cstdint>

#include "platform/com/com_ref.hpp"
#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

class OlePicture final : public Picture {
 public:
  explicit OlePicture(ComRef<IPicture> picture);

  std::int32_t width() const override { return width_; }
  std::int32_t height() const override { return height_; }
  IPicture* get() const { return picture_.get(); }

  // Draws the whole picture into width x height pixels at (0, 0) of dc.
  void render(HDC dc, std::int32_t width, std::int32_t height) const;

 private:
  ComRef<IPicture> picture_;
  std::int32_t width_;
  std::int32_t height_;
};

// Every picture of this backend is an OlePicture.
inline const OlePicture& olePictureOf(const Picture& picture) {
  return static_cast<const OlePicture&>(picture);
}

// A new bitmap picture holding a copy of the pixels, as a 32-bit DIB section;
// no pixels give the empty picture (of no type, 0 x 0).
PictureRef pictureOfPixels(ConstPixelView pixels);

}  // namespace pixmura::platform
