#include "platform/pictures/win32/ole_picture.hpp"

#include <cstdlib>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/com/win32/screen_himetric.hpp"
#include "platform/pictures/win32/dib_format.hpp"
#include "platform/pictures/win32/picture_rendering.hpp"

namespace pixmura::platform {
namespace {

// A bitmap's own size in pixels; other kinds (icons, metafiles) from their
// HIMETRIC size at the screen's resolution, as hosts measure them.
SIZE pixelSizeOf(IPicture* picture) {
  short type = PICTYPE_UNINITIALIZED;
  OLE_HANDLE handle = 0;
  if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
      SUCCEEDED(picture->get_Handle(&handle))) {
    BITMAP bitmap{};
    // The 32-bit OLE_HANDLE holds a GDI handle's significant bits; a 64-bit
    // process's handle is their sign extension.
    if (GetObject(LongToHandle(static_cast<LONG>(handle)), sizeof bitmap, &bitmap) == sizeof bitmap)
      return {bitmap.bmWidth, std::abs(bitmap.bmHeight)};
  }
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  if (FAILED(picture->get_Width(&width)) || FAILED(picture->get_Height(&height))) return {0, 0};
  return screenPixelsOfHimetric({width, height});
}

// The caller owns the returned bitmap. At 32 bits a pixel a DIB row needs no padding, so the
// target's stride is simply its width.
HBITMAP dibSectionOf(ConstPixelView pixels) {
  const BITMAPINFO info = topDownBitmapInfo(pixels.width, pixels.height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) raiseRuntimeError(RuntimeError::OutOfMemory);
  copyPixels(pixels, {static_cast<PixelWord*>(bits), pixels.width, pixels.height, pixels.width});
  return bitmap;
}

}  // namespace

OlePicture::OlePicture(ComRef<IPicture> picture) : picture_(std::move(picture)) {
  const SIZE size = pixelSizeOf(picture_.get());
  width_ = size.cx;
  height_ = size.cy;
}

void OlePicture::render(HDC dc, std::int32_t width, std::int32_t height) const {
  // Render takes its source rectangle in HIMETRIC and its target in pixels. A picture 2540 wide
  // and 1270 high is read from y = 1270 with height -1270.
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  picture_->get_Width(&hmWidth);
  picture_->get_Height(&hmHeight);
  // HIMETRIC runs bottom-up: start at the bottom edge with a negative height.
  picture_->Render(dc, 0, 0, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr);
}

void renderPicture(const Picture& picture, HDC dc, std::int32_t width, std::int32_t height) {
  olePictureOf(picture).render(dc, width, height);
}

PictureRef pictureOfPixels(ConstPixelView pixels) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof description;
  description.picType = PICTYPE_NONE;
  if (pixels.width > 0 && pixels.height > 0) {
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = dibSectionOf(pixels);
  }
  ComRef<IPicture> picture;
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, picture.putVoid()))) {
    if (description.bmp.hbitmap) DeleteObject(description.bmp.hbitmap);
    raiseRuntimeError(RuntimeError::OutOfMemory);
  }
  return std::make_shared<const OlePicture>(std::move(picture));
}

}  // namespace pixmura::platform
