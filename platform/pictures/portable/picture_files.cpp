/*
 * Connects picture loading and saving with the codecs and file access. Loading reads a whole file
 * into memory, decodes it and moves the pixels into a picture, and both ways of loading share
 * decodePicture. One way drops the stamp taken at the read, the other keeps it so that the file
 * can be compared with it later.
 */
#include "pixmura/platform/pictures/picture_files.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/pictures/portable/picture_file_content.hpp"
#include "platform/pictures/readers/picture_reader.hpp"
#include "platform/pictures/readers/png_codec.hpp"

namespace pixmura::platform {

PictureRef LoadPicture(const std::string& path) {
  FileStamp ignored;
  return atInterface([&] { return decodePicture(readPictureFile(path, ignored)); });
}

// stamp_ is filled while picture_ is being initialised, so it must be declared before picture_.
PictureFileRead::PictureFileRead(const std::string& path)
    : path_(path), picture_(decodePicture(readPictureFile(path, stamp_))) {}

bool PictureFileRead::stillCurrent() const { return platform::stillCurrent(path_, stamp_); }

PictureRef decodePicture(std::span<const std::byte> content) {
  DecodedPixels decoded = decodePixels(content);
  return makePicture(decoded.width, decoded.height, std::move(decoded.pixels));
}

// Written as it is encoded, so no copy of the whole file is ever made.
void saveBmp(ConstPixelView image, const std::string& path) {
  // The lambda holds pieces by reference, so pieces has to live until the write returns.
  BmpPieces pieces(image);
  writeFileAtomically(path, [&pieces] { return pieces.next(); });
}

void savePngImage(ConstPixelView image, const std::string& path) {
  writeFileAtomically(path, encodePng(image));
}

}  // namespace pixmura::platform
