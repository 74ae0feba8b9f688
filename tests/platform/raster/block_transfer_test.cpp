#include "pixmura/platform/raster/block_transfer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "pixmura/platform/raster/surface.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {
namespace {

using platform::bitBlt;
using platform::maskedBlt;
using platform::Hdc;
using platform::RasterOp;
using platform::RasterOp::SrcAnd;
using platform::RasterOp::SrcCopy;
using platform::RasterOp::SrcInvert;
using platform::Surface;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr RasterOp kRops[] = {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert};

std::unique_ptr<Surface> surfaceOf(const PixelGrid& grid) {
  auto surface = std::make_unique<Surface>(grid.width(), grid.height());
  fillView(surface->pixels(), grid);
  return surface;
}

PixelGrid pixelsOf(const Surface& surface) { return gridOf(surface.pixels()); }

// Every pixel a colour of its own, so that a pixel from the wrong place shows.
PixelGrid distinctGrid(std::int32_t width, std::int32_t height, std::uint8_t blue) {
  PixelGrid grid = PixelGrid::filled(width, height, K);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      grid.at(x, y) = platform::rgb(static_cast<std::uint8_t>(17 * x + 3),
                                    static_cast<std::uint8_t>(29 * y + 5), blue);
  return grid;
}

ColorRef combined(RasterOp rop, ColorRef destination, ColorRef source) {
  switch (rop) {
    case RasterOp::SrcCopy: return source;
    case RasterOp::SrcAnd: return destination & source;
    default: return destination ^ source;
  }
}

// The transfer as a plain loop over the destination: a pixel takes part when it
// lies in the block and its source pixel lies in the source.
PixelGrid referenceBlt(PixelGrid destination, const PixelGrid& source, std::int64_t x,
                       std::int64_t y, std::int64_t w, std::int64_t h, std::int64_t sx,
                       std::int64_t sy, RasterOp rop) {
  for (std::int32_t py = 0; py < destination.height(); ++py)
    for (std::int32_t px = 0; px < destination.width(); ++px) {
      const std::int64_t i = px - x, j = py - y;
      const std::int64_t cx = sx + i, cy = sy + j;
      if (i < 0 || j < 0 || i >= w || j >= h) continue;
      if (cx < 0 || cy < 0 || cx >= source.width() || cy >= source.height()) continue;
      destination.at(px, py) = combined(rop, destination.at(px, py), source.rows[cy][cx]);
    }
  return destination;
}

std::string ropName(RasterOp rop) {
  switch (rop) {
    case RasterOp::SrcCopy: return "SRCCOPY";
    case RasterOp::SrcAnd: return "SRCAND";
    default: return "SRCINVERT";
  }
}

// --- each operation on a tiny pair of surfaces -------------------------------

struct RopCase {
  RasterOp rop;
  PixelGrid expected;
};

TEST(BitBlt, EachRasterOperationCombinesPixelsExactly) {
  const PixelGrid destination{{R, G, B, W}, {Y, C, M, K}, {W, Y, C, R}};
  const PixelGrid source{{Y, C}, {M, W}};
  const RopCase cases[] = {
      {RasterOp::SrcCopy, {{R, G, B, W}, {Y, Y, C, K}, {W, M, W, R}}},
      {RasterOp::SrcAnd, {{R, G, B, W}, {Y, G, B, K}, {W, R, C, R}}},
      {RasterOp::SrcInvert, {{R, G, B, W}, {Y, M, Y, K}, {W, C, R, R}}},
  };
  for (const RopCase& c : cases) {
    SCOPED_TRACE(ropName(c.rop));
    auto to = surfaceOf(destination);
    auto from = surfaceOf(source);
    EXPECT_TRUE(bitBlt(to->hDC(), 1, 1, 2, 2, from->hDC(), 0, 0, c.rop));
    EXPECT_EQ(pixelsOf(*to), c.expected);
    EXPECT_EQ(pixelsOf(*from), source);
  }
}

TEST(BitBlt, AndWithWhiteThenXorWithBlackLeavesTheDestination) {
  PixelGrid destination = distinctGrid(5, 4, 0x96);
  destination.at(0, 0) = O;
  destination.at(4, 3) = P;
  auto to = surfaceOf(destination);
  auto white = surfaceOf(PixelGrid::filled(5, 4, W));
  auto black = surfaceOf(PixelGrid::filled(5, 4, K));
  bitBlt(to->hDC(), 0, 0, 5, 4, white->hDC(), 0, 0, RasterOp::SrcAnd);
  bitBlt(to->hDC(), 0, 0, 5, 4, black->hDC(), 0, 0, RasterOp::SrcInvert);
  EXPECT_EQ(pixelsOf(*to), destination);
}

TEST(BitBlt, SpriteStyleMaskAndPictureCutOutAndFillTheShape) {
  // The mask is black where the picture shows, white where it is transparent;
  // the picture is black outside its shape.
  const PixelGrid background{{R, G, B}, {Y, C, M}};
  const PixelGrid mask{{W, K, W}, {K, K, W}};
  const PixelGrid picture{{K, O, K}, {P, W, K}};
  auto to = surfaceOf(background);
  auto maskSurface = surfaceOf(mask);
  auto pictureSurface = surfaceOf(picture);
  bitBlt(to->hDC(), 0, 0, 3, 2, maskSurface->hDC(), 0, 0, RasterOp::SrcAnd);
  bitBlt(to->hDC(), 0, 0, 3, 2, pictureSurface->hDC(), 0, 0, RasterOp::SrcInvert);
  EXPECT_EQ(pixelsOf(*to), (PixelGrid{{R, O, B}, {P, W, M}}));
}

// --- clipping against both contexts ------------------------------------------

struct ClipCase {
  const char* name;
  std::int32_t x, y, w, h, sx, sy;
};

// The destination is 5 x 4 pixels, the source 4 x 3.
const ClipCase kClipCases[] = {
    {"Inside", 1, 1, 2, 2, 0, 0},
    {"WholeSource", 0, 0, 4, 3, 0, 0},
    {"OffDestinationLeft", -2, 1, 4, 2, 0, 0},
    {"OffDestinationRight", 3, 1, 4, 2, 0, 0},
    {"OffDestinationTop", 1, -2, 3, 3, 0, 0},
    {"OffDestinationBottom", 1, 3, 3, 3, 0, 0},
    {"OffSourceLeft", 1, 1, 3, 2, -2, 0},
    {"OffSourceRight", 1, 1, 3, 2, 2, 0},
    {"OffSourceTop", 1, 1, 2, 3, 0, -2},
    {"OffSourceBottom", 1, 1, 2, 3, 0, 1},
    {"OffEveryEdgeOfBoth", -1, -1, 7, 6, -1, -1},
    {"JustRightOfDestination", 5, 0, 2, 2, 0, 0},
    {"JustBelowDestination", 0, 4, 2, 2, 0, 0},
    {"JustRightOfSource", 0, 0, 2, 2, 4, 0},
    {"JustBelowSource", 0, 0, 2, 2, 0, 3},
    {"ZeroWidth", 1, 1, 0, 2, 0, 0},
    {"ZeroHeight", 1, 1, 2, 0, 0, 0},
    {"NegativeWidth", 3, 1, -2, 2, 0, 0},
    {"NegativeHeight", 1, 3, 2, -2, 0, 0},
    {"HugeExtent", 1, 1, kMax, kMax, 0, 0},
    {"LowestExtent", 1, 1, kMin, kMin, 0, 0},
    {"LowestPositionsHugeExtent", kMin, kMin, kMax, kMax, 0, 0},
    {"HighestPositionsHugeExtent", kMax, kMax, kMax, kMax, 0, 0},
    {"HighestSourceHugeExtent", 0, 0, kMax, kMax, kMax, kMax},
    {"LowestSourceHugeExtent", 0, 0, kMax, kMax, kMin, kMin},
    {"LowestEverywhere", kMin, kMin, kMax, kMax, kMin, kMin},
    {"FarLeftReachingIn", -2000000000, -2000000000, kMax, kMax, -1999999999, -1999999999},
    {"FarSourceReachingIn", 1, 2, kMax, kMax, -2000000000, -2000000000},
    {"FarRightOfBoth", 1000000000, 0, 2, 2, 1000000000, 0},
    {"HugeSourceOffset", 0, 0, 3, 3, kMax, kMin},
};

class BitBltClipping
    : public ::testing::TestWithParam<std::tuple<ClipCase, RasterOp>> {};

TEST_P(BitBltClipping, MatchesThePlainLoop) {
  const auto& [c, rop] = GetParam();
  const PixelGrid destination = distinctGrid(5, 4, 0x40);
  const PixelGrid source = distinctGrid(4, 3, 0xC3);
  auto to = surfaceOf(destination);
  auto from = surfaceOf(source);
  EXPECT_TRUE(bitBlt(to->hDC(), c.x, c.y, c.w, c.h, from->hDC(), c.sx, c.sy, rop));
  EXPECT_EQ(pixelsOf(*to), referenceBlt(destination, source, c.x, c.y, c.w, c.h, c.sx, c.sy, rop));
  EXPECT_EQ(pixelsOf(*from), source);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitBltClipping, ::testing::Combine(::testing::ValuesIn(kClipCases), ::testing::ValuesIn(kRops)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + ropName(std::get<1>(info.param));
    });

// Every small position and length on one axis, then on the other, so that no
// off-by-one at any edge slips through the table above.
TEST(BitBltClipping, EverySmallPlacementOnEachAxisMatchesThePlainLoop) {
  const PixelGrid destination = distinctGrid(5, 4, 0x11);
  const PixelGrid source = distinctGrid(4, 3, 0xEE);
  auto from = surfaceOf(source);
  for (const RasterOp rop : kRops)
    for (int axis = 0; axis < 2; ++axis)
      for (std::int32_t at = -6; at <= 6; ++at)
        for (std::int32_t sourceAt = -6; sourceAt <= 6; ++sourceAt)
          for (std::int32_t length = -1; length <= 7; ++length) {
            const bool columns = axis == 0;
            const std::int32_t x = columns ? at : 1, y = columns ? 1 : at;
            const std::int32_t w = columns ? length : 2, h = columns ? 2 : length;
            const std::int32_t sx = columns ? sourceAt : 1, sy = columns ? 0 : sourceAt;
            auto to = surfaceOf(destination);
            bitBlt(to->hDC(), x, y, w, h, from->hDC(), sx, sy, rop);
            ASSERT_EQ(pixelsOf(*to), referenceBlt(destination, source, x, y, w, h, sx, sy, rop))
                << ropName(rop) << " x " << x << " y " << y << " w " << w << " h " << h
                << " sx " << sx << " sy " << sy;
          }
}

TEST(BitBltClipping, EmptySurfacesTakeAndGiveNothing) {
  Surface empty;
  const PixelGrid pixels = distinctGrid(3, 2, 0x77);
  auto full = surfaceOf(pixels);
  for (const RasterOp rop : kRops) {
    EXPECT_TRUE(bitBlt(full->hDC(), 0, 0, 3, 2, empty.hDC(), 0, 0, rop));
    EXPECT_TRUE(bitBlt(empty.hDC(), 0, 0, 3, 2, full->hDC(), 0, 0, rop));
  }
  EXPECT_EQ(pixelsOf(*full), pixels);
  EXPECT_EQ(empty.pixelWidth(), 0);
}

// --- source and destination in one context -----------------------------------

struct Shift {
  const char* name;
  std::int32_t dx, dy;
};

const Shift kShifts[] = {
    {"Right", 1, 0},     {"Left", -1, 0},      {"Down", 0, 1},       {"Up", 0, -1},
    {"RightTwo", 2, 0},  {"UpTwo", 0, -2},     {"DownRight", 1, 1},  {"UpLeft", -1, -1},
    {"DownLeft", -2, 1}, {"UpRight", 1, -2},   {"InPlace", 0, 0},
};

class BitBltSameContext : public ::testing::TestWithParam<std::tuple<Shift, RasterOp>> {};

TEST_P(BitBltSameContext, OverlappingBlocksReadTheWholeSourceFirst) {
  const auto& [shift, rop] = GetParam();
  const PixelGrid before = distinctGrid(7, 6, 0x5A);
  auto surface = surfaceOf(before);
  const std::int32_t sx = 2, sy = 2, w = 4, h = 3;
  bitBlt(surface->hDC(), sx + shift.dx, sy + shift.dy, w, h, surface->hDC(), sx, sy, rop);
  EXPECT_EQ(pixelsOf(*surface),
            referenceBlt(before, before, sx + shift.dx, sy + shift.dy, w, h, sx, sy, rop));
}

INSTANTIATE_TEST_SUITE_P(
    Shifts, BitBltSameContext, ::testing::Combine(::testing::ValuesIn(kShifts), ::testing::ValuesIn(kRops)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + ropName(std::get<1>(info.param));
    });

TEST(BitBltSameContext, WholeRowsShiftedAlongTheirOwnLine) {
  // Long rows, so that the vectorised inner loops and their tails all take part.
  const PixelGrid before = distinctGrid(41, 3, 0x21);
  for (const RasterOp rop : kRops)
    for (const std::int32_t dx : {-9, -1, 1, 5, 9}) {
      auto surface = surfaceOf(before);
      bitBlt(surface->hDC(), dx, 0, 41, 3, surface->hDC(), 0, 0, rop);
      ASSERT_EQ(pixelsOf(*surface), referenceBlt(before, before, dx, 0, 41, 3, 0, 0, rop))
          << ropName(rop) << " dx " << dx;
    }
}

// Blocks of `rows` rows and each of `widths` at every place of the destination
// and the source within a cache line, against the plain loop.
void expectEveryPlaceInALineMatches(std::int32_t rows, std::span<const std::int32_t> widths) {
  const PixelGrid destination = distinctGrid(100, rows, 0x3C);
  const PixelGrid source = distinctGrid(100, rows, 0xC3);
  auto from = surfaceOf(source);
  for (const RasterOp rop : kRops)
    for (std::int32_t x = 0; x < 16; ++x)
      for (std::int32_t sx = 0; sx < 16; ++sx)
        for (const std::int32_t w : widths) {
          auto to = surfaceOf(destination);
          bitBlt(to->hDC(), x, 0, w, rows, from->hDC(), sx, 0, rop);
          ASSERT_EQ(pixelsOf(*to), referenceBlt(destination, source, x, 0, w, rows, sx, 0, rop))
              << ropName(rop) << " x " << x << " sx " << sx << " w " << w;
        }
}

// Rows long enough for two cache lines a step, so that each aligning head, wide
// step and tail of the vector loops takes part.
TEST(BitBlt, LongRowsAtEveryPlaceInACacheLineMatchThePlainLoop) {
  constexpr std::int32_t kWidths[] = {15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 65, 79, 84};
  expectEveryPlaceInALineMatches(2, kWidths);
}

// Every width from one pixel to one past a whole 64-pixel chunk: each partial
// vector of a row's last chunk and each masked lane count takes part.
TEST(BitBlt, EveryWidthAtEveryPlaceInACacheLineMatchesThePlainLoop) {
  std::vector<std::int32_t> widths(81);
  std::iota(widths.begin(), widths.end(), 1);
  expectEveryPlaceInALineMatches(1, widths);
}

// Blocks of many rows between two surfaces whose row starts lie at every
// distance in a page from each other: whichever order the rows are taken in,
// each lands where the plain loop puts it.
TEST(BitBlt, TallBlocksAtEveryDistanceInAPageMatchThePlainLoop) {
  // 1040 pixels a row: the next row starts one cache line further on in the page.
  const PixelGrid destination = distinctGrid(1040, 12, 0x3C);
  const PixelGrid source = distinctGrid(1040, 12, 0xC3);
  auto from = surfaceOf(source);
  for (const RasterOp rop : kRops)
    for (std::int32_t sx = 0; sx < 1024; sx += 3) {
      auto to = surfaceOf(destination);
      bitBlt(to->hDC(), 5, 1, 13, 10, from->hDC(), sx, 2, rop);
      ASSERT_EQ(pixelsOf(*to), referenceBlt(destination, source, 5, 1, 13, 10, sx, 2, rop))
          << ropName(rop) << " sx " << sx;
    }
}

// Rows of several vector steps, so that a step could read what an earlier one wrote.
TEST(BitBltSameContext, LongRowsMovedAlongTheirOwnLineReadTheirSourceFirst) {
  const PixelGrid before = distinctGrid(140, 1, 0x42);
  for (const RasterOp rop : kRops)
    for (std::int32_t shift = -33; shift <= 33; ++shift)
      for (const std::int32_t x : {34, 39})
        for (const std::int32_t width : {60, 70}) {
          auto surface = surfaceOf(before);
          bitBlt(surface->hDC(), x, 0, width, 1, surface->hDC(), x + shift, 0, rop);
          ASSERT_EQ(pixelsOf(*surface), referenceBlt(before, before, x, 0, width, 1, x + shift, 0, rop))
              << ropName(rop) << " shift " << shift << " x " << x << " width " << width;
        }
}

// --- a picture through its mask --------------------------------------------

// The three surfaces of a masked transfer; the destination may be one of the
// sources, as a host's drawing target may name any context.
struct MaskedScene {
  std::unique_ptr<Surface> target, mask, picture;
  Hdc destination;

  enum class Target { Own, Mask, Picture };
  MaskedScene(const PixelGrid& targetPixels, const PixelGrid& maskPixels,
              const PixelGrid& picturePixels, Target into)
      : target(surfaceOf(targetPixels)),
        mask(surfaceOf(maskPixels)),
        picture(surfaceOf(picturePixels)) {
    destination = into == Target::Mask      ? mask->hDC()
                  : into == Target::Picture ? picture->hDC()
                                            : target->hDC();
  }
  std::vector<PixelGrid> pixels() const {
    return {pixelsOf(*target), pixelsOf(*mask), pixelsOf(*picture)};
  }
};

struct MaskedCase {
  const char* name;
  std::int32_t maskWidth, maskHeight, pictureWidth, pictureHeight;
  MaskedScene::Target into;
};

// Whatever the sizes and whichever surface is drawn into, the result is that of
// the AND with the mask followed by the XOR with the picture.
TEST(MaskedBlt, MatchesTheTwoTransfersAtEverySmallPlacement) {
  using T = MaskedScene::Target;
  const MaskedCase cases[] = {
      {"SameSizes", 4, 3, 4, 3, T::Own},          {"WiderPicture", 4, 3, 5, 3, T::Own},
      {"TallerMask", 4, 4, 4, 3, T::Own},         {"IntoTheMask", 4, 3, 4, 3, T::Mask},
      {"IntoThePicture", 4, 3, 4, 3, T::Picture},
  };
  const PixelGrid target = distinctGrid(6, 5, 0x3C);
  for (const MaskedCase& c : cases) {
    const PixelGrid mask = distinctGrid(c.maskWidth, c.maskHeight, 0xF0);
    const PixelGrid picture = distinctGrid(c.pictureWidth, c.pictureHeight, 0x0F);
    for (std::int32_t x = -5; x <= 6; ++x)
      for (std::int32_t y = -4; y <= 5; y += 3)
        for (std::int32_t w = -1; w <= 6; ++w) {
          const std::int32_t h = w % 2 ? 3 : 2;
          MaskedScene masked(target, mask, picture, c.into), twice(target, mask, picture, c.into);
          maskedBlt(masked.destination, x, y, w, h, masked.mask->hDC(), masked.picture->hDC());
          bitBlt(twice.destination, x, y, w, h, twice.mask->hDC(), 0, 0, SrcAnd);
          bitBlt(twice.destination, x, y, w, h, twice.picture->hDC(), 0, 0, SrcInvert);
          ASSERT_EQ(masked.pixels(), twice.pixels())
              << c.name << " x " << x << " y " << y << " w " << w << " h " << h;
        }
  }
}

TEST(MaskedBlt, LongRowsOverSharedPicturesComeOutExactly) {
  // Rows long enough for the vectorised loop and its tail. The mask and the
  // picture show one picture's pixels and the target another's: drawing takes
  // the target a copy of its own and leaves both pictures as they were.
  const PixelGrid targetPixels = distinctGrid(45, 3, 0x42);
  const PixelGrid sourcePixels = distinctGrid(43, 2, 0x99);
  const platform::PictureRef targetPicture = pictureOf(targetPixels);
  const platform::PictureRef sourcePicture = pictureOf(sourcePixels);
  Surface target, mask, picture;
  target.assign(targetPicture);
  mask.assign(sourcePicture);
  picture.assign(sourcePicture);
  auto expected = surfaceOf(targetPixels);
  maskedBlt(target.hDC(), 1, 1, 43, 2, mask.hDC(), picture.hDC());
  bitBlt(expected->hDC(), 1, 1, 43, 2, mask.hDC(), 0, 0, SrcAnd);
  bitBlt(expected->hDC(), 1, 1, 43, 2, picture.hDC(), 0, 0, SrcInvert);
  EXPECT_EQ(pixelsOf(target), pixelsOf(*expected));
  EXPECT_EQ(gridOf(*targetPicture), targetPixels);
  EXPECT_EQ(gridOf(*sourcePicture), sourcePixels);
}

TEST(MaskedBlt, HandlesThatNameNothingSkipTheirTransfer) {
  const PixelGrid target = distinctGrid(3, 3, 0x55);
  const PixelGrid mask = distinctGrid(3, 3, 0xAA);
  const PixelGrid picture = distinctGrid(3, 3, 0x0F);
  for (const int missing : {0, 1, 2}) {
    MaskedScene masked(target, mask, picture, MaskedScene::Target::Own);
    MaskedScene twice(target, mask, picture, MaskedScene::Target::Own);
    const auto handles = [missing](MaskedScene& scene) {
      return std::vector<Hdc>{missing == 0 ? Hdc::None : scene.destination,
                              missing == 1 ? Hdc::None : scene.mask->hDC(),
                              missing == 2 ? Hdc::None : scene.picture->hDC()};
    };
    const auto m = handles(masked), t = handles(twice);
    maskedBlt(m[0], 0, 0, 3, 3, m[1], m[2]);
    bitBlt(t[0], 0, 0, 3, 3, t[1], 0, 0, SrcAnd);
    bitBlt(t[0], 0, 0, 3, 3, t[2], 0, 0, SrcInvert);
    EXPECT_EQ(masked.pixels(), twice.pixels()) << "missing " << missing;
  }
}

// --- refusals ----------------------------------------------------------------

TEST(BitBlt, HandlesThatNameNothingTransferNothing) {
  const PixelGrid pixels = distinctGrid(3, 3, 0x33);
  auto surface = surfaceOf(pixels);
  Hdc gone = Hdc::None;
  {
    Surface destroyed(3, 3, W);
    gone = destroyed.hDC();
  }
  for (const Hdc nothing : {Hdc::None, platform::hdcOf(-1), gone, platform::hdcOf(kMax), platform::hdcOf(kMin)})
    for (const RasterOp rop : kRops) {
      EXPECT_FALSE(bitBlt(surface->hDC(), 0, 0, 3, 3, nothing, 0, 0, rop)) << platform::valueOf(nothing);
      EXPECT_FALSE(bitBlt(nothing, 0, 0, 3, 3, surface->hDC(), 0, 0, rop)) << platform::valueOf(nothing);
    }
  EXPECT_EQ(pixelsOf(*surface), pixels);
}

TEST(BitBlt, UnknownRasterOperationsDrawNothing) {
  const PixelGrid pixels = distinctGrid(3, 3, 0x44);
  auto to = surfaceOf(pixels);
  auto from = surfaceOf(PixelGrid::filled(3, 3, W));
  const auto copy = static_cast<std::uint32_t>(RasterOp::SrcCopy);
  const std::uint32_t unknown[] = {0u, 0x00EE0086u /* OR */, 0x00000042u /* black */,
                                   copy | 1u, copy & 0x00FF0000u, 0xFFFFFFFFu};
  for (const std::uint32_t rop : unknown)
    EXPECT_FALSE(bitBlt(to->hDC(), 0, 0, 3, 3, from->hDC(), 0, 0, static_cast<RasterOp>(rop)))
        << std::hex << rop;
  EXPECT_EQ(pixelsOf(*to), pixels);
}

}  // namespace
}  // namespace pixmura::testing
