#include "pixmura/platform/raster/surface_pictures.hpp"

#include <ole2.h>
#include <olectl.h>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {
namespace {

// A copy of the surface's pixels as a DIB section the picture will own.
HBITMAP copyOf(const Surface& surface) {
  const ConstPixelView from = surface.pixels();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = from.width;
  info.bmiHeader.biHeight = -from.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) raiseRuntimeError(RuntimeError::OutOfMemory);
  copyPixels(from, {static_cast<PixelWord*>(bits), from.width, from.height, from.width});
  return bitmap;
}

}  // namespace

PictureRef imageOf(const Surface& surface) {
  if (surface.pixelWidth() == 0 || surface.pixelHeight() == 0) return nullptr;
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = copyOf(surface);
  IPicture* picture = nullptr;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                      reinterpret_cast<void**>(&picture)))) {
    DeleteObject(description.bmp.hbitmap);
    raiseRuntimeError(RuntimeError::OutOfMemory);
  }
  return std::make_shared<const OlePicture>(picture);
}

void SavePicture(const Surface& surface, const std::string& path) {
  writeFileAtomically(path, encodeBmp(surface.pixels()));
}

}  // namespace pixmura::platform
