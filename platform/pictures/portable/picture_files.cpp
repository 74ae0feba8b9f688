#include "pixmura/platform/pictures/picture_files.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/pictures/portable/bmp_decoder.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/portable/gif_codec.hpp"
#include "platform/pictures/portable/jpeg_codec.hpp"
#include "platform/pictures/portable/picture_format.hpp"
#include "platform/pictures/portable/picture_limits.hpp"
#include "platform/pictures/portable/png_codec.hpp"

namespace pixmura::platform {

PictureRef LoadPicture(const std::string& path) {
  return atInterface([&] { return decodePicture(readWholeFile(path)); });
}

PictureRef decodePicture(std::span<const std::byte> content) {
  switch (sniffPictureFormat(content)) {
    case PictureFormat::Bmp: return decodeBmp(content);
    case PictureFormat::Png: return decodePng(content);
    case PictureFormat::Jpeg: return decodeJpeg(content);
    case PictureFormat::Gif: return decodeGif(content);
    case PictureFormat::Unknown: break;
  }
  rejectPicture();
}

void saveBmp(ConstPixelView image, const std::string& path) {
  writeFileAtomically(path, encodeBmp(image));
}

void savePngImage(ConstPixelView image, const std::string& path) {
  writeFileAtomically(path, encodePng(image));
}

}  // namespace pixmura::platform
