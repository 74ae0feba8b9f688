#include "convert/sprite_converter.hpp"

#include "pixmura/platform/raster/surface_pictures.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/screen.hpp"

namespace pixmura::convert {
namespace {

using platform::ColorRef;
using platform::Surface;

constexpr float kSpriteShare = kSpritePassPercent;
constexpr float kMaskShare = 100.0f - kSpriteShare;

struct PassShape {
  float width;   // W: the loops run x = 0..W inclusive
  float height;  // H: y = 0..H inclusive
  float twipsPerPixelX;
  float twipsPerPixelY;
};

// The percentage for row y: (y / H) * span + start, each step in single
// precision, then taken as a byte (halves to even).
std::uint8_t rowPercent(float y, float height, float span, float start) {
  const float quotient = y / height;
  const float product = quotient * span;
  const float sum = product + start;
  return platform::Variant::Single(sum).toByte();
}

// One pass over rows 0..H and columns 0..W; the row and column past the picture
// read -1 and their writes do nothing. Progress and the pump follow every row.
template <typename PixelStep>
void scanPass(Surface& work, const PassShape& shape, float span, float start,
              const ProgressReport& progress, PixelStep step) {
  for (std::int32_t y = 0; static_cast<float>(y) <= shape.height; ++y) {
    const float ty = static_cast<float>(y) * shape.twipsPerPixelY;
    for (std::int32_t x = 0; static_cast<float>(x) <= shape.width; ++x)
      step(work, static_cast<float>(x) * shape.twipsPerPixelX, ty);
    progress(rowPercent(static_cast<float>(y), shape.height, span, start));
  }
}

void loadInto(Surface& work, const std::string& filename) {
  work.assign(platform::LoadPicture(filename));
}

}  // namespace

void ConvertToSprite(Surface& work, const ConversionFiles& files, std::int32_t& TransperentRGB,
                     bool UseFirstColor, const ProgressReport& progress) {
  const float twipsPerPixelX = platform::Screen::TwipsPerPixelX();
  const float twipsPerPixelY = platform::Screen::TwipsPerPixelY();
  loadInto(work, files.BitmapFilename);
  // (1, 1) in twips lies inside the top-left pixel.
  if (UseFirstColor) TransperentRGB = work.Point(1.0f, 1.0f);
  const std::int32_t transparent = TransperentRGB;
  const PassShape shape{work.Width() / twipsPerPixelX, work.Height() / twipsPerPixelY,
                        twipsPerPixelX, twipsPerPixelY};

  scanPass(work, shape, kSpriteShare, 0.0f, progress, [transparent](Surface& s, float x, float y) {
    if (s.Point(x, y) == transparent) s.PSet(x, y, platform::kBlack);
  });
  platform::SavePicture(work, files.SpriteFilename);

  // The mask comes from the file again, not from the blackened picture.
  loadInto(work, files.BitmapFilename);
  scanPass(work, shape, kMaskShare, kSpriteShare, progress,
           [transparent](Surface& s, float x, float y) {
             s.PSet(x, y, s.Point(x, y) == transparent ? platform::kWhite : platform::kBlack);
           });
  platform::SavePicture(work, files.MaskFilename);
}

}  // namespace pixmura::convert
