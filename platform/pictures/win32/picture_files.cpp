#include "pixmura/platform/pictures/picture_files.hpp"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {
namespace {

// A stream over a copy of the file's bytes, for OLE to read the picture from.
IStream* streamOf(const std::vector<std::byte>& content) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, content.size() ? content.size() : 1);
  if (!memory) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (void* bytes = GlobalLock(memory)) {
    if (!content.empty()) std::memcpy(bytes, content.data(), content.size());
    GlobalUnlock(memory);
  }
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    raiseRuntimeError(RuntimeError::OutOfMemory);
  }
  return stream;
}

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

PictureRef LoadPicture(const std::string& path) {
  const std::vector<std::byte> content = readWholeFile(path);
  IStream* stream = streamOf(content);
  IPicture* picture = nullptr;
  // OLE finds the format from the content, as it does for every host.
  const HRESULT result = OleLoadPicture(stream, static_cast<LONG>(content.size()), FALSE,
                                        IID_IPicture, reinterpret_cast<void**>(&picture));
  stream->Release();
  if (result == E_OUTOFMEMORY) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (FAILED(result) || !picture) raiseRuntimeError(RuntimeError::InvalidPicture);
  return std::make_shared<const OlePicture>(picture);
}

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
