/*
 * Loads a picture by reading its file into memory and choosing a codec from the leading bytes, and
 * saves pixel views through writeFileAtomically. LoadPicture and PictureFileRead both go through
 * readPictureFile, then decodePicture. Only PictureFileRead keeps the file's stamp, for
 * stillCurrent to check later.
 */
#include "pixmura/platform/pictures/picture_files.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/pictures/portable/bmp_decoder.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/portable/gif_codec.hpp"
#include "platform/pictures/portable/jpeg_codec.hpp"
#include "platform/pictures/portable/picture_file_content.hpp"
#include "platform/pictures/portable/picture_format.hpp"
#include "platform/pictures/picture_limits.hpp"
#include "platform/pictures/portable/png_codec.hpp"

namespace pixmura::platform {

PictureRef LoadPicture(const std::string& path) {
  FileStamp ignored;
  return atInterface([&] { return decodePicture(readPictureFile(path, ignored)); });
}

// stamp_ is filled while picture_ is being initialised, so the class must declare stamp_ before
// picture_.
PictureFileRead::PictureFileRead(const std::string& path)
    : path_(path), picture_(decodePicture(readPictureFile(path, stamp_))) {}

// The qualifier is needed: inside the class the member's name hides the free function.
bool PictureFileRead::stillCurrent() const { return platform::stillCurrent(path_, stamp_); }

PictureRef decodePicture(std::span<const std::byte> content) {
  switch (sniffPictureFormat(content)) {
    case PictureFormat::Bmp: return decodeBmp(content);
    case PictureFormat::Png: return decodePng(content);
    case PictureFormat::Jpeg: return decodeJpeg(content);
    case PictureFormat::Gif: return decodeGif(content);
    case PictureFormat::Unknown: break;
  }
  // Reached for Unknown only; rejectPicture never returns, so no value is needed here.
  rejectPicture();
}

// Written as it is encoded, so no copy of the whole file is ever made.
void saveBmp(ConstPixelView image, const std::string& path) {
  // The callback holds a reference, so pieces must outlive the write that pulls from it.
  BmpPieces pieces(image);
  writeFileAtomically(path, [&pieces] { return pieces.next(); });
}

void savePngImage(ConstPixelView image, const std::string& path) {
  writeFileAtomically(path, encodePng(image));
}

}  // namespace pixmura::platform
