/*
 * Turns a surface's current pixels into a picture object, a BMP file or a PNG file, with the pixel
 * access, encoding and writing all run inside atInterface.
 */
#include "pixmura/platform/raster/surface_pictures.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/file_access.hpp"
#include "platform/pictures/win32/ole_picture.hpp"
#include "platform/pictures/readers/png_codec.hpp"

namespace pixmura::platform {

PictureRef imageOf(const Surface& surface) {
  return atInterface([&] { return pictureOfPixels(surface.pixels()); });
}

void SavePicture(const Surface& surface, const std::string& path) {
  // Encoding finishes before writeFileAtomically is entered, so an encoder that throws leaves the
  // path untouched.
  atInterface([&] { writeFileAtomically(path, encodeBmp(surface.pixels())); });
}

void savePng(const Surface& surface, const std::string& path) {
  atInterface([&] { writeFileAtomically(path, encodePng(surface.pixels())); });
}

}  // namespace pixmura::platform
