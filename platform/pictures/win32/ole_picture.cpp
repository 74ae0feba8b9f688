#include "platform/pictures/win32/ole_picture.hpp"

#include "platform/pictures/win32/picture_rendering.hpp"

namespace pixmura::platform {
namespace {

constexpr int kHimetricPerInch = 2540;

// A bitmap's own size in pixels; other kinds (icons, metafiles) from their
// HIMETRIC size at the screen's resolution, as hosts measure them.
SIZE pixelSizeOf(IPicture* picture) {
  short type = PICTYPE_UNINITIALIZED;
  OLE_HANDLE handle = 0;
  if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
      SUCCEEDED(picture->get_Handle(&handle))) {
    BITMAP bitmap{};
    if (GetObject(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap,
                  &bitmap) == sizeof bitmap)
      return {bitmap.bmWidth, bitmap.bmHeight};
  }
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  picture->get_Width(&width);
  picture->get_Height(&height);
  HDC screen = GetDC(nullptr);
  const SIZE size{MulDiv(width, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
                  MulDiv(height, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
  ReleaseDC(nullptr, screen);
  return size;
}

}  // namespace

OlePicture::OlePicture(IPicture* picture) : picture_(picture) {
  const SIZE size = pixelSizeOf(picture);
  width_ = size.cx;
  height_ = size.cy;
}

OlePicture::~OlePicture() { picture_->Release(); }

void OlePicture::render(HDC dc, std::int32_t width, std::int32_t height) const {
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

}  // namespace pixmura::platform
