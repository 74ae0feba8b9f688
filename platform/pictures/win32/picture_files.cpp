#include "pixmura/platform/pictures/picture_files.hpp"

#include <ole2.h>
#include <olectl.h>

#include <cstring>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/picture_file_read.hpp"
#include "platform/pictures/picture_limits.hpp"
#include "platform/pictures/readers/metafile_header.hpp"
#include "platform/pictures/readers/picture_format.hpp"
#include "platform/pictures/readers/picture_reader.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {
namespace {

// A stream over a copy of the file's bytes, for OLE to read the picture from.
ComRef<IStream> streamOf(std::span<const std::byte> content) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, content.size());
  if (!memory) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (void* bytes = GlobalLock(memory)) {
    std::memcpy(bytes, content.data(), content.size());
    GlobalUnlock(memory);
  }
  ComRef<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, stream.put()))) {
    GlobalFree(memory);
    raiseRuntimeError(RuntimeError::OutOfMemory);
  }
  return stream;
}

// Metafiles only OLE draws: their headers are checked first, so that what OLE
// is given is bounded as every other file is.
PictureRef metafilePicture(std::span<const std::byte> content) {
  checkMetafileHeader(content);
  DecodeBudget budget(content.size());
  budget.reserve(content.size());  // the stream's copy
  ComRef<IPicture> picture;
  const HRESULT result = OleLoadPicture(streamOf(content).get(), static_cast<LONG>(content.size()), FALSE,
                                        IID_IPicture, picture.putVoid());
  if (result == E_OUTOFMEMORY) raiseRuntimeError(RuntimeError::OutOfMemory);
  if (FAILED(result) || !picture) raiseRuntimeError(RuntimeError::InvalidPicture);
  auto loaded = std::make_shared<const OlePicture>(std::move(picture));
  if (!pictureSizeAllowed(loaded->width(), loaded->height())) rejectPicture();
  return loaded;
}

PictureRef decodePicture(std::span<const std::byte> content) {
  switch (sniffPictureFormat(content)) {
    case PictureFormat::PlaceableWmf:
    case PictureFormat::Emf: return metafilePicture(content);
    default: return pictureOfPixels(decodePixels(content).view());
  }
}

}  // namespace

// The file is read here, so that its errors carry the runtime's numbers as on
// every platform; then it is read as on every build.
PictureRef LoadPicture(const std::string& path) {
  return atInterface([&] { return decodePicture(readWholeFile(path)); });
}

// OLE's pictures come from the file's content alone; whether the file changed is
// not followed here, so a second read always reads it again.
PictureFileRead::PictureFileRead(const std::string& path) : path_(path), picture_(LoadPicture(path)) {}

bool PictureFileRead::stillCurrent() const { return false; }

}  // namespace pixmura::platform
