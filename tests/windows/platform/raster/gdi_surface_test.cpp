// Surfaces on Windows are GDI's: a memory DC with a 32-bit top-down DIB section
// that GDI and the pixel views share (GDI's row 0 is the views' first), the screen's resolution from GDI, and a
// surface's image as an OLE bitmap picture.
#include <windows.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "platform/raster/saved_block_drawing.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/pictures/win32/ole_picture.hpp"
#include "platform/raster/win32/gdi_handles.hpp"
#include "tests/support/device_contexts.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

using platform::gdiHandleOf;
using platform::RasterOp;
using platform::Surface;

// fillView writes straight into the surface's own pixels, so the surface is made at the grid's
// size first and no GDI call is involved in setting up a test's picture.
std::unique_ptr<Surface> surfaceOf(const PixelGrid& grid) {
  auto surface = std::make_unique<Surface>(grid.width(), grid.height());
  fillView(surface->pixels(), grid);
  return surface;
}

DIBSECTION dibOf(const Surface& surface) {
  DIBSECTION dib{};
  // GetObject fills a whole DIBSECTION when the selected bitmap is a DIB section; for a plain
  // bitmap it answers with the smaller size of a BITMAP. The size check therefore proves the kind
  // of bitmap, and the zeroed struct keeps later comparisons defined if it fails.
  EXPECT_EQ(GetObject(GetCurrentObject(gdiHandleOf(surface.hDC()), OBJ_BITMAP), sizeof dib, &dib),
            static_cast<int>(sizeof dib));
  return dib;
}

// A DC of GDI's own with a bitmap of the screen's kind, as a host's might be.
struct ScreenBitmapDc {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap;
  HGDIOBJ original;

  ScreenBitmapDc(int width, int height) : ScreenBitmapDc(screenBitmap(width, height), width, height) {}
  // Or with a bitmap of another kind, which it owns.
  ScreenBitmapDc(HBITMAP made, int width, int height) : bitmap(made) {
    // The bitmap selected before is kept because GDI cannot delete a bitmap while a DC holds it;
    // the destructor puts it back first. The white fill gives the new bitmap, whose contents are
    // undefined, a known start: pixels no transfer reaches read as W.
    original = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // The screen's DC is asked for the bitmap on purpose: a fresh memory DC holds a monochrome
  // bitmap, and one made compatible with it would be monochrome too.
  static HBITMAP screenBitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP made = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return made;
  }
  ~ScreenBitmapDc() {
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  ScreenBitmapDc(const ScreenBitmapDc&) = delete;
  ScreenBitmapDc& operator=(const ScreenBitmapDc&) = delete;

  // GetPixel takes logical coordinates and answers CLR_INVALID outside the clip region, so the DC
  // must be in its plain state when this is called.
  PixelGrid pixels(int width, int height) const {
    PixelGrid grid = PixelGrid::filled(width, height, K);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) grid.at(x, y) = GetPixel(dc, x, y);
    return grid;
  }
};

TEST(GdiSurface, ItsDeviceContextIsAMemoryDcWithATopDownDibOfItsPixels) {
  Surface surface(5, 3, R);
  EXPECT_EQ(GetObjectType(gdiHandleOf(surface.hDC())), static_cast<DWORD>(OBJ_MEMDC));
  for (const auto& [width, height] : {std::pair{5, 3}, {2, 7}}) {
    surface.resize(width, height, G);
    // The bitmap is asked for again after each resize, since the surface may have put another one
    // in its DC. The first round keeps the size of 5 x 3, the second changes both sides.
    const DIBSECTION dib = dibOf(surface);
    EXPECT_EQ(dib.dsBm.bmBits, surface.pixels().pixels);
    EXPECT_EQ(dib.dsBmih.biBitCount, 32);
    EXPECT_EQ(dib.dsBmih.biWidth, width);
    EXPECT_EQ(std::abs(dib.dsBmih.biHeight), height);  // Wine gives it without the sign
    // The stride counts pixels, not bytes: rows of 32-bit pixels need no padding, so it equals the
    // width.
    EXPECT_EQ(surface.pixels().stride, width);
  }
}

TEST(GdiSurface, GdiDrawsIntoItsPixelsAndSeesWhatPSetWrote) {
  ScopedTwipsPerPixel screen(15, 15);
  Surface surface(4, 3, K);
  HDC dc = gdiHandleOf(surface.hDC());
  HBRUSH brush = CreateSolidBrush(O);
  // A RECT leaves out its right and bottom edges, so this one covers columns 1 and 2 of rows 1 and
  // 2. Together with the pixel at (3, 0) it shows that GDI's row 0 is the view's first row.
  const RECT block{1, 1, 3, 3};
  FillRect(dc, &block, brush);
  DeleteObject(brush);
  SetPixelV(dc, 3, 0, P);
  // GDI may hold drawing calls back in a batch; without the flush the pixels could be read from
  // memory before they are drawn.
  GdiFlush();
  EXPECT_EQ(gridOf(surface.pixels()), (PixelGrid{{K, K, K, P}, {K, O, O, K}, {K, O, O, K}}));
  // PSet takes twips: at 15 a pixel, y = 30 is row 2, which GDI must then see at (0, 2).
  surface.PSet(0, 30, C);
  EXPECT_EQ(GetPixel(dc, 0, 2), C);
  // GDI keeps the fourth byte of each pixel zero, as the pixel views expect.
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(surface.pixels().row(y)[x] >> 24, 0u) << x << ", " << y;
}

TEST(GdiSurface, TransfersReachDcsOfGdisOwnAndClipAgainstThem) {
  const PixelGrid source{{R, G, B}, {C, M, Y}};
  const auto from = surfaceOf(source);
  const ScreenBitmapDc host(4, 3);
  const platform::Hdc hostDc = platform::hdcOfGdi(host.dc);
  // The host is 4 wide, so at x = 2 just two of the three columns fit: R, G on row 1 and C, M on
  // row 2.
  EXPECT_TRUE(platform::bitBlt(hostDc, 2, 1, 3, 2, from->hDC(), 0, 0, RasterOp::SrcCopy));
  // Starting at x = -1 drops the first source column as well as the target's: of C, M, Y in source
  // row 1, M lands at column 0 and Y at column 1.
  EXPECT_TRUE(platform::bitBlt(hostDc, -1, 0, 3, 1, from->hDC(), 0, 1, RasterOp::SrcCopy));
  EXPECT_EQ(host.pixels(4, 3), (PixelGrid{{M, Y, W, W}, {W, W, R, G}, {W, W, C, M}}));

  auto back = surfaceOf(PixelGrid::filled(3, 2, K));
  // The 9 x 9 request is cut to the 3 x 2 target, read from the host's (1, 1) on. The target
  // starts as K, over which the XOR is expected to leave the host's colours unchanged.
  EXPECT_TRUE(platform::bitBlt(back->hDC(), 0, 0, 9, 9, hostDc, 1, 1, RasterOp::SrcInvert));
  EXPECT_EQ(gridOf(back->pixels()), (PixelGrid{{W, R, G}, {W, C, M}}));
}

// Transfers learn a surface's size without asking GDI: it must be the size of
// the moment, and the DC of a surface that is gone must name nothing.
TEST(GdiSurface, TransfersClipToTheSurfacesSizeOfTheMomentAndEndWithIt) {
  const auto from = surfaceOf(PixelGrid{{R, G, B}, {C, M, Y}});
  auto surface = std::make_unique<Surface>(3, 2, K);
  // This one handle is kept through all the resizes below, so it must go on naming the surface
  // whatever bitmap the surface has at the time.
  const platform::Hdc dc = surface->hDC();
  surface->resize(2, 1, W);
  // The surface is now 2 x 1, so a block at x = 1 has room for the single pixel R. Clipping
  // against the old 3 x 2 size would write outside the new pixels.
  EXPECT_TRUE(platform::bitBlt(dc, 1, 0, 3, 2, from->hDC(), 0, 0, RasterOp::SrcCopy));
  EXPECT_EQ(gridOf(surface->pixels()), (PixelGrid{{W, R}}));
  surface->resize(0, 0, W);
  // An empty surface is still a valid end of a transfer: both directions succeed and move nothing,
  // and the later check of the source's pixels confirms it.
  EXPECT_TRUE(platform::bitBlt(dc, 0, 0, 3, 2, from->hDC(), 0, 0, RasterOp::SrcCopy));
  EXPECT_TRUE(platform::bitBlt(from->hDC(), 0, 0, 3, 2, dc, 0, 0, RasterOp::SrcCopy));
  surface->resize(4, 3, W);
  // Both ends limit the width to 2: the target has columns 2 and 3 left, the source columns 1 and
  // 2. G, B and M, Y arrive.
  EXPECT_TRUE(platform::bitBlt(dc, 2, 1, 3, 2, from->hDC(), 1, 0, RasterOp::SrcCopy));
  EXPECT_EQ(gridOf(surface->pixels()), (PixelGrid{{W, W, W, W}, {W, W, G, B}, {W, W, M, Y}}));
  EXPECT_EQ(gridOf(from->pixels()), (PixelGrid{{R, G, B}, {C, M, Y}}));
  // The handle's value outlives the surface here, and a transfer must refuse it as target and as
  // source, unlike the empty surface above, which succeeds.
  surface.reset();
  EXPECT_FALSE(platform::bitBlt(dc, 0, 0, 1, 1, from->hDC(), 0, 0, RasterOp::SrcCopy));
  EXPECT_FALSE(platform::bitBlt(from->hDC(), 0, 0, 1, 1, dc, 0, 0, RasterOp::SrcCopy));
}

TEST(GdiSurface, ADcWithoutABitmapOfItsOwnTakesAndGivesNothing) {
  // GDI gives a new memory DC a 1 x 1 monochrome bitmap as a placeholder. Were it treated as a
  // real one, a transfer from it could change the surface's pixel at (0, 0); the transfers are to
  // succeed without doing so.
  HDC bare = CreateCompatibleDC(nullptr);
  const PixelGrid pixels{{R, G}, {B, W}};
  const auto surface = surfaceOf(pixels);
  for (const RasterOp rop : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert}) {
    EXPECT_TRUE(platform::bitBlt(surface->hDC(), 0, 0, 2, 2, platform::hdcOfGdi(bare), 0, 0, rop));
    EXPECT_TRUE(platform::bitBlt(platform::hdcOfGdi(bare), 0, 0, 2, 2, surface->hDC(), 0, 0, rop));
  }
  EXPECT_EQ(gridOf(surface->pixels()), pixels);
  DeleteDC(bare);
  EXPECT_TRUE(namesNothing(platform::hdcOfGdi(bare)));
}

// A memory DC of GDI's own with a 32-bit top-down DIB section: transfers into
// it are GDI's, and its pixels can be read as a surface's are.
struct GdiDibDc {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ original = nullptr;
  platform::PixelView view;

  explicit GdiDibDc(const PixelGrid& grid) {
    BITMAPINFO info{};
    // The negative height asks for a top-down DIB, so its first row in memory is row 0, as in a
    // surface's view.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), grid.width(), -grid.height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    original = SelectObject(dc, bitmap);
    // The view points into the memory of the DIB section, which GDI owns; it is valid until the
    // destructor deletes the bitmap.
    view = {static_cast<platform::PixelWord*>(bits), grid.width(), grid.height(), grid.width()};
    fillView(view, grid);
  }
  ~GdiDibDc() {
    SelectObject(dc, original);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  GdiDibDc(const GdiDibDc&) = delete;
  GdiDibDc& operator=(const GdiDibDc&) = delete;

  platform::Hdc hdc() const { return platform::hdcOfGdi(dc); }
  PixelGrid pixels() const {
    // Drawing still waiting in GDI's batch has to reach the memory before the view is read
    // directly.
    GdiFlush();
    return gridOf(view);
  }
};

// Between two surfaces the transfers do not go through GDI; they must draw
// exactly what GDI draws into a DIB of its own holding the same pixels, at
// every edge the block can be clipped at.
TEST(GdiSurface, TransfersBetweenSurfacesDrawWhatGdiDraws) {
  const PixelGrid target{{R, G, B, C}, {M, Y, W, K}, {O, P, R, G}};
  const PixelGrid source{{C, O, W}, {P, K, Y}};
  const auto from = surfaceOf(source);
  struct Place {
    std::int32_t x, y, width, height, sourceX, sourceY;
  };
  // On the 4 x 3 target with the 3 x 2 source: an exact fit in the corner; cut at left and top,
  // leaving K, Y on row 0; cut at right and bottom, leaving C, O; a block from inside the source;
  // and two that leave nothing, one because source column 0 would land on column 4, the other
  // because the source has no row 2.
  const Place places[] = {{1, 1, 3, 2, 0, 0}, {-1, -1, 3, 2, 0, 0}, {2, 2, 9, 9, 0, 0},
                          {0, 0, 2, 2, 1, 0}, {3, 0, 3, 2, -1, 0}, {0, 1, 3, 2, 0, 2}};
  for (const RasterOp rop : {RasterOp::SrcCopy, RasterOp::SrcAnd, RasterOp::SrcInvert}) {
    for (const Place& at : places) {
      const auto ours = surfaceOf(target);
      // Both targets are made anew for each place, so a difference belongs to that one transfer
      // and does not carry over to the next.
      const GdiDibDc gdis(target);
      EXPECT_TRUE(platform::bitBlt(ours->hDC(), at.x, at.y, at.width, at.height, from->hDC(), at.sourceX,
                                   at.sourceY, rop));
      EXPECT_TRUE(platform::bitBlt(gdis.hdc(), at.x, at.y, at.width, at.height, from->hDC(), at.sourceX,
                                   at.sourceY, rop));
      EXPECT_EQ(gridOf(ours->pixels()), gdis.pixels()) << static_cast<std::uint32_t>(rop) << " at " << at.x
                                                        << ", " << at.y;
    }
  }
}

TEST(GdiSurface, AMaskedDrawBetweenSurfacesDrawsWhatGdiDraws) {
  const PixelGrid target{{R, G, B, C}, {M, Y, W, K}, {O, P, R, G}};
  const auto mask = surfaceOf(PixelGrid{{W, K, W}, {K, W, K}});
  const auto picture = surfaceOf(PixelGrid{{K, O, K}, {P, K, C}});
  // The 3 x 2 block lies inside the target, is cut at the left, is cut at the right and top, keeps
  // a single pixel in the corner, and misses the target altogether.
  for (const auto& [x, y] : {std::pair{1, 1}, {-1, 0}, {2, -1}, {3, 2}, {5, 0}}) {
    const auto ours = surfaceOf(target);
    const GdiDibDc gdis(target);
    platform::maskedBlt(ours->hDC(), x, y, 3, 2, mask->hDC(), picture->hDC());
    platform::maskedBlt(gdis.hdc(), x, y, 3, 2, mask->hDC(), picture->hDC());
    EXPECT_EQ(gridOf(ours->pixels()), gdis.pixels()) << x << ", " << y;
  }
}

// A DC of GDI's own holding `pixels`: one of the screen's bitmaps or a DIB
// section, in one of the states a host may leave its DC in.
enum class GdiKind { ScreenBitmap, Dib, TenBitDib };

// A DIB section of 10 bits a colour, whose pixels are not our surfaces' bytes.
HBITMAP tenBitDib(int width, int height) {
  // With BI_BITFIELDS the three colour masks must follow the header directly in memory, in the
  // order red, green, blue. Here red has bits 20 to 29, green 10 to 19 and blue 0 to 9.
  struct {
    BITMAPINFOHEADER header;
    DWORD masks[3];
  } info{{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0},
         {0x3FF00000, 0xFFC00, 0x3FF}};
  void* bits = nullptr;
  return CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
}
enum class DcState { Plain, Clipped, MovedOrigin, Scaled };

// Exactly one of `screen` and `dib` is set, according to the kind, and it owns the DC. The state
// is applied last, after the pixels are in place.
struct GdiTarget {
  std::unique_ptr<ScreenBitmapDc> screen;
  std::unique_ptr<GdiDibDc> dib;
  int saved = 0;

  GdiTarget(GdiKind kind, const PixelGrid& pixels, DcState state) {
    if (kind == GdiKind::Dib) {
      dib = std::make_unique<GdiDibDc>(pixels);
    } else {
      const int width = pixels.width(), height = pixels.height();
      screen = kind == GdiKind::ScreenBitmap
                   ? std::make_unique<ScreenBitmapDc>(width, height)
                   : std::make_unique<ScreenBitmapDc>(tenBitDib(width, height), width, height);
      // The pixels go in through GDI, which converts each colour to the bitmap's own format. This
      // happens before the state is set, as a clip or a moved origin would misplace them.
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) SetPixelV(dc(), x, y, pixels.rows[y][x]);
    }
    // The plain state is saved here so that pixels() can return to it before reading.
    saved = SaveDC(dc());
    // The clip leaves columns 1 and 2 of rows 0 and 1 open to drawing.
    if (state == DcState::Clipped) IntersectClipRect(dc(), 1, 0, 3, 2);
    if (state == DcState::MovedOrigin) SetViewportOrgEx(dc(), 1, 1, nullptr);
    if (state == DcState::Scaled) {
      // The mapping mode must come first, since GDI ignores new extents in its fixed modes. One
      // logical unit then spans two device pixels across and one down, so a block 3 wide covers 6
      // pixels.
      SetMapMode(dc(), MM_ANISOTROPIC);
      SetWindowExtEx(dc(), 1, 1, nullptr);
      SetViewportExtEx(dc(), 2, 1, nullptr);
    }
  }
  HDC dc() const { return screen ? screen->dc : dib->dc; }
  PixelGrid pixels(int width, int height) {
    // This ends the state under test: drawing after this call would go to a plain DC, so read the
    // pixels once, when all drawing is done.
    RestoreDC(dc(), saved);
    GdiFlush();
    return screen ? screen->pixels(width, height) : dib->pixels();
  }
};

// Onto DCs of GDI's own the control draws a sprite it has just saved the block
// under from those saved pixels: what it draws must be what GDI's own AND and
// XOR draw, whatever bitmap and state the DC has.
TEST(GdiSurface, AMaskedDrawOverSavedPixelsDrawsWhatGdiDraws) {
  const PixelGrid target{{R, G, B, C}, {M, Y, W, K}, {O, P, R, G}};
  const auto mask = surfaceOf(PixelGrid{{W, K, W}, {K, W, K}});
  const auto picture = surfaceOf(PixelGrid{{K, O, K}, {P, K, C}});
  for (const GdiKind kind : {GdiKind::ScreenBitmap, GdiKind::Dib, GdiKind::TenBitDib}) {
    for (const DcState state : {DcState::Plain, DcState::Clipped, DcState::MovedOrigin, DcState::Scaled}) {
      for (const auto& [x, y] : {std::pair{1, 1}, {-1, 0}, {2, -1}, {3, 2}, {5, 0}}) {
        GdiTarget ours(kind, target, state), gdis(kind, target, state);
        const auto saved = surfaceOf(PixelGrid::filled(3, 2, K));
        const auto alsoSaved = surfaceOf(PixelGrid::filled(3, 2, K));
        // maskedBltOverSaved works from these pixels, so they must be taken from the same place
        // and in the same DC state just before the draw. The second copy, from the twin DC, is the
        // reference for the check that the draw leaves the saved block unchanged.
        platform::bitBlt(saved->hDC(), 0, 0, 3, 2, platform::hdcOfGdi(ours.dc()), x, y, RasterOp::SrcCopy);
        platform::bitBlt(alsoSaved->hDC(), 0, 0, 3, 2, platform::hdcOfGdi(gdis.dc()), x, y, RasterOp::SrcCopy);
        platform::maskedBltOverSaved(platform::hdcOfGdi(ours.dc()), x, y, 3, 2, mask->hDC(), picture->hDC(),
                                     saved->hDC());
        platform::maskedBlt(platform::hdcOfGdi(gdis.dc()), x, y, 3, 2, mask->hDC(), picture->hDC());
        EXPECT_EQ(ours.pixels(4, 3), gdis.pixels(4, 3))
            << static_cast<int>(kind) << " " << static_cast<int>(state) << " at " << x << ", " << y;
        EXPECT_EQ(gridOf(saved->pixels()), gridOf(alsoSaved->pixels()));
      }
    }
  }
}

TEST(GdiSurface, TwipsPerPixelComeFromTheScreensResolution) {
  HDC screen = GetDC(nullptr);
  // An inch has 1440 twips, so a screen of 96 pixels an inch gives 15 twips a pixel. The axes are
  // checked apart because their resolutions may differ.
  const float x = 1440.0f / static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX));
  const float y = 1440.0f / static_cast<float>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  EXPECT_FLOAT_EQ(platform::Screen::TwipsPerPixelX(), x);
  EXPECT_FLOAT_EQ(platform::Screen::TwipsPerPixelY(), y);
}

short typeOf(const platform::Picture& picture) {
  // The start value of -1 matches neither PICTYPE_NONE nor PICTYPE_BITMAP, so a failed get_Type
  // cannot pass for one of the expected types.
  short type = -1;
  platform::olePictureOf(picture).get()->get_Type(&type);
  return type;
}

TEST(GdiSurface, ItsImageIsAnOleBitmapOfItsOwn) {
  const PixelGrid pixels{{R, G, B}, {Y, C, M}};
  const auto surface = surfaceOf(pixels);
  const platform::PictureRef image = platform::imageOf(*surface);
  EXPECT_EQ(typeOf(*image), PICTYPE_BITMAP);
  // Clearing the surface after the image was taken shows that the image holds a copy of the pixels
  // and does not share them.
  surface->clear(W);
  EXPECT_EQ(gridOf(*image), pixels);

  Surface other;
  other.assign(image);
  EXPECT_EQ(gridOf(other.pixels()), pixels);
}

TEST(GdiSurface, AnEmptySurfacesImageIsTheEmptyPicture) {
  // The temporary surface is gone at the end of this statement, so the picture must stand without
  // it.
  const platform::PictureRef image = platform::imageOf(Surface());
  EXPECT_EQ(typeOf(*image), PICTYPE_NONE);
  EXPECT_EQ(image->width(), 0);
  EXPECT_EQ(image->height(), 0);
  // The surface starts with pixels to show that assigning the empty picture shrinks it to 0 x 0
  // and does not leave the old contents.
  Surface surface(2, 2, R);
  surface.assign(image);
  EXPECT_EQ(surface.pixelWidth(), 0);
  EXPECT_EQ(surface.pixelHeight(), 0);
}

TEST(GdiSurface, ALoadedPictureKeepsTheFourthByteOfEachPixelZero) {
  TempDir dir;
  // The pixels make a round trip through a PNG file: an opaque alpha of 255 brought in by decoding
  // would show up in the top byte checked below.
  platform::savePng(*surfaceOf(PixelGrid{{R, W}, {B, K}}), dir.file("x.png"));
  Surface surface;
  surface.assign(platform::LoadPicture(dir.file("x.png")));
  for (std::int32_t y = 0; y < 2; ++y)
    for (std::int32_t x = 0; x < 2; ++x) EXPECT_EQ(surface.pixels().row(y)[x] >> 24, 0u) << x << ", " << y;
}

}  // namespace
}  // namespace pixmura::testing
