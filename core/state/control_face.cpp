#include "core/state/control_face.hpp"

#include <cstdint>

#include "pixmura/platform/raster/surface_pictures.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura {

namespace {

using platform::ColorRef;
using platform::rgb;

// The emblem: a framed tile, a striped blue bitmap behind an outlined orange disc
// (a sprite), drawn on a square canvas scaled to the picture's size.
constexpr ColorRef kFrame = rgb(64, 64, 64);
constexpr ColorRef kBitmapDark = rgb(0, 64, 160);
constexpr ColorRef kBitmapLight = rgb(64, 128, 224);
constexpr ColorRef kSprite = rgb(255, 144, 0);
constexpr ColorRef kSpriteOutline = rgb(0, 0, 0);
constexpr ColorRef kToolboxBackground = rgb(192, 192, 192);

// Coordinates on a 32-unit canvas.
struct Canvas {
  std::int32_t width;
  std::int32_t height;
  double scaleX() const { return 32.0 / width; }
  double scaleY() const { return 32.0 / height; }
};

bool inFrame(double u, double v) {
  const bool inside = u >= 1 && u < 31 && v >= 1 && v < 31;
  const bool inner = u >= 2 && u < 30 && v >= 2 && v < 30;
  return inside && !inner;
}

bool inBitmap(double u, double v) { return u >= 5 && u < 20 && v >= 5 && v < 20; }

double discDistance(double u, double v) {
  const double du = u - 20.0, dv = v - 20.0;
  return du * du + dv * dv;
}

ColorRef emblemColor(double u, double v, ColorRef background) {
  const double d = discDistance(u, v);
  if (d < 6.0 * 6.0) return kSprite;
  if (d < 7.5 * 7.5) return kSpriteOutline;
  if (inBitmap(u, v)) return (static_cast<int>(v) / 3) % 2 == 0 ? kBitmapDark : kBitmapLight;
  if (inFrame(u, v)) return kFrame;
  return background;
}

// Drawn on a surface, a pixel at a time at its twip position, and kept as a picture.
platform::PictureRef drawEmblem(Canvas canvas, ColorRef background) {
  platform::Surface surface(canvas.width, canvas.height, background);
  for (std::int32_t y = 0; y < canvas.height; ++y)
    for (std::int32_t x = 0; x < canvas.width; ++x) {
      // Sample the centre of each pixel.
      const double u = (x + 0.5) * canvas.scaleX(), v = (y + 0.5) * canvas.scaleY();
      surface.PSet(platform::twipsOfPixelsX(static_cast<float>(x)),
                   platform::twipsOfPixelsY(static_cast<float>(y)), emblemColor(u, v, background));
    }
  return platform::imageOf(surface);
}

}  // namespace

platform::PictureRef controlFacePicture() {
  static const platform::PictureRef face = drawEmblem({kFaceSize, kFaceSize}, kWindowBackground);
  return face;
}

platform::PictureRef toolboxPicture() {
  static const platform::PictureRef image =
      drawEmblem({kToolboxWidth, kToolboxHeight}, kToolboxBackground);
  return image;
}

}  // namespace pixmura
