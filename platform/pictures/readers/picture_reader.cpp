/*
 * Sends a whole picture file to the decoder that matches its signature, and rejects it when there
 * is none.
 */
#include "platform/pictures/readers/picture_reader.hpp"

#include "platform/pictures/picture_limits.hpp"
#include "platform/pictures/readers/bmp_decoder.hpp"
#include "platform/pictures/readers/gif_codec.hpp"
#include "platform/pictures/readers/icon_reader.hpp"
#include "platform/pictures/readers/jpeg_codec.hpp"
#include "platform/pictures/readers/picture_format.hpp"
#include "platform/pictures/readers/png_codec.hpp"

namespace pixmura::platform {

DecodedPixels decodePixels(std::span<const std::byte> content) {
  switch (sniffPictureFormat(content)) {
    case PictureFormat::Bmp: return decodeBmp(content);
    case PictureFormat::Png: return decodePng(content);
    case PictureFormat::Jpeg: return decodeJpeg(content);
    case PictureFormat::Gif: return decodeGif(content);
    case PictureFormat::Icon:
    case PictureFormat::Cursor: return decodeIcon(content);
    // Named one by one instead of under a default, so that a compiler can warn when a new format
    // has no case here. All three fall out of the switch to the rejection.
    case PictureFormat::PlaceableWmf:
    case PictureFormat::Emf:
    case PictureFormat::Unknown: break;
  }
  rejectPicture();
}

}  // namespace pixmura::platform
