// The win32 backend's pictures are OLE pictures, seen through a surface they
// are rendered into; its device contexts are GDI's.
#include <windows.h>

#include "pixmura/platform/raster/surface.hpp"
#include "platform/pictures/win32/ole_picture.hpp"
#include "platform/pictures/win32/picture_rendering.hpp"
#include "platform/raster/win32/gdi_handles.hpp"
#include "tests/support/device_contexts.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {

platform::PictureRef pictureOf(const PixelGrid& grid) {
  platform::Surface surface(grid.width(), grid.height());
  fillView(surface.pixels(), grid);
  return platform::pictureOfPixels(surface.pixels());
}

PixelGrid gridOf(const platform::Picture& picture) {
  platform::Surface surface(picture.width(), picture.height());
  platform::renderPicture(picture, platform::gdiHandleOf(surface.hDC()), picture.width(), picture.height());
  GdiFlush();
  return gridOf(surface.pixels());
}

bool namesNothing(platform::Hdc hdc) { return GetObjectType(platform::gdiHandleOf(hdc)) == 0; }

}  // namespace pixmura::testing
