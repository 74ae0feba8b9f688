#include "core/convert/sprite_converter.hpp"

#include <filesystem>

#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/pictures/picture_file_read.hpp"

namespace pixmura::convert {
namespace {

using platform::ColorRef;
using platform::PixelWord;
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

// True when the positions 0..bound, taken as twips and read back as the surface
// reads them, land on every one of pixels 0..count-1 in order and outside after them.
template <typename ToPixels>
bool landsOnPixels(float bound, std::int32_t count, float twipsPerPixel, ToPixels toPixels) {
  if (!(static_cast<float>(count - 1) <= bound)) return false;
  for (std::int32_t i = 0; static_cast<float>(i) <= bound; ++i) {
    const float p = toPixels(static_cast<float>(i) * twipsPerPixel);
    if (i < count ? !(p >= 0.0f && static_cast<std::int32_t>(p) == i) : p < static_cast<float>(count))
      return false;
  }
  return true;
}

// Whether Point and PSet at the pass's positions are exactly the pixels of the
// rows, at the screen's present resolution (a Progress handler may change it).
class RowMapping {
 public:
  bool exactFor(const Surface& work, const PassShape& shape) {
    const float x = platform::Screen::TwipsPerPixelX(), y = platform::Screen::TwipsPerPixelY();
    if (x != screenX_ || y != screenY_) {
      screenX_ = x;
      screenY_ = y;
      exact_ = landsOnPixels(shape.width, work.pixelWidth(), shape.twipsPerPixelX,
                             platform::pixelsOfTwipsX) &&
               landsOnPixels(shape.height, work.pixelHeight(), shape.twipsPerPixelY,
                             platform::pixelsOfTwipsY);
    }
    return exact_;
  }

 private:
  float screenX_ = 0.0f, screenY_ = 0.0f;  // no screen has 0 twips per pixel
  bool exact_ = false;
};

// What a pass writes at a pixel: one colour where it holds the transparent
// colour, and elsewhere another or nothing.
struct PassRule {
  ColorRef transparentTo;
  bool writesOthers;
  ColorRef othersTo;
};

constexpr PassRule kSpritePass{platform::kBlack, false, platform::kBlack};
constexpr PassRule kMaskPass{platform::kWhite, true, platform::kBlack};

void passOnRow(PixelWord* row, std::int32_t width, std::int32_t transparent, const PassRule& rule) {
  // Point reads a pixel with its top byte clear, so a colour with one set matches
  // no pixel; no word with a clear top byte equals ~0.
  const auto colour = static_cast<ColorRef>(transparent);
  const PixelWord match = (colour >> 24) == 0 ? platform::pixelWordOf(colour) : ~PixelWord{0};
  const PixelWord to = platform::pixelWordOf(rule.transparentTo);
  const PixelWord others = platform::pixelWordOf(rule.othersTo);
  if (rule.writesOthers) {
    for (std::int32_t x = 0; x < width; ++x) row[x] = (row[x] & 0x00FFFFFFu) == match ? to : others;
  } else {
    for (std::int32_t x = 0; x < width; ++x) row[x] = (row[x] & 0x00FFFFFFu) == match ? to : row[x];
  }
}

void passAtPixel(Surface& work, float x, float y, std::int32_t transparent, const PassRule& rule) {
  if (work.Point(x, y) == transparent)
    work.PSet(x, y, rule.transparentTo);
  else if (rule.writesOthers)
    work.PSet(x, y, rule.othersTo);
}

// One pass over rows 0..H and columns 0..W; the row and column past the picture
// read -1 and their writes do nothing. Progress and the pump follow every row.
// Where the positions are the pixels, a row is worked on directly.
void scanPass(Surface& work, const PassShape& shape, std::int32_t transparent, const PassRule& rule,
              float span, float start, const ProgressReport& progress) {
  RowMapping mapping;
  for (std::int32_t y = 0; static_cast<float>(y) <= shape.height; ++y) {
    if (mapping.exactFor(work, shape)) {
      if (y < work.pixelHeight()) passOnRow(work.pixels().row(y), work.pixelWidth(), transparent, rule);
    } else {
      const float ty = static_cast<float>(y) * shape.twipsPerPixelY;
      for (std::int32_t x = 0; static_cast<float>(x) <= shape.width; ++x)
        passAtPixel(work, static_cast<float>(x) * shape.twipsPerPixelX, ty, transparent, rule);
    }
    progress(rowPercent(static_cast<float>(y), shape.height, span, start));
  }
}

// The same file by identity, whatever the names: a second spelling, a hard link
// or a symbolic link. A name that names no file yet is no other file. The
// throwing form, since the other is noexcept and libc++ allocates inside it:
// running out of memory there must raise, not end the program.
bool sameFile(const std::string& a, const std::string& b) {
  try {
    return std::filesystem::equivalent(a, b);
  } catch (const std::filesystem::filesystem_error&) {
    return false;
  }
}

}  // namespace

void ConvertToSprite(Surface& work, const ConversionFiles& files, std::int32_t& TransperentRGB,
                     bool UseFirstColor, const ProgressReport& progress) {
  const float twipsPerPixelX = platform::Screen::TwipsPerPixelX();
  const float twipsPerPixelY = platform::Screen::TwipsPerPixelY();
  const platform::PictureFileRead source(files.BitmapFilename);
  work.assignForDrawing(source.picture());
  // (1, 1) in twips lies inside the top-left pixel.
  if (UseFirstColor) TransperentRGB = work.Point(1.0f, 1.0f);
  const std::int32_t transparent = TransperentRGB;
  const PassShape shape{work.Width() / twipsPerPixelX, work.Height() / twipsPerPixelY,
                        twipsPerPixelX, twipsPerPixelY};

  scanPass(work, shape, transparent, kSpritePass, kSpriteShare, 0.0f, progress);
  // Asked before the sprite is written: afterwards the sprite is the source file.
  const bool spriteOverSource = sameFile(files.BitmapFilename, files.SpriteFilename);
  platform::SavePicture(work, files.SpriteFilename);

  // The mask comes from the file again, not from the blackened picture: the
  // picture read first is it, unless the file may have changed since (a Progress
  // handler's doing). Where the sprite replaced the source, reading again would
  // give the blackened picture and a mask that hides nothing, so the first read
  // stands.
  work.assignForDrawing(spriteOverSource || source.stillCurrent()
                            ? source.picture()
                            : platform::PictureFileRead(files.BitmapFilename).picture());
  scanPass(work, shape, transparent, kMaskPass, kMaskShare, kSpriteShare, progress);
  platform::SavePicture(work, files.MaskFilename);
}

}  // namespace pixmura::convert
