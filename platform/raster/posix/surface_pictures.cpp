/*
 * Copies a surface's pixels out into a new picture or a file, each inside atInterface.
 */
#include "pixmura/platform/raster/surface_pictures.hpp"

#include "platform/automation/interface_boundary.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::platform {

PictureRef imageOf(const Surface& surface) {
  return atInterface([&] {
    const ConstPixelView from = surface.pixels();
    // Both factors are widened first, so the product cannot overflow a signed 32-bit integer; the
    // rows are then packed with a stride equal to the width, whatever the surface's own stride.
    PixelStore pixels(static_cast<std::size_t>(from.width) * static_cast<std::size_t>(from.height));
    copyPixels(from, {pixels.data(), from.width, from.height, from.width});
    return makePicture(from.width, from.height, std::move(pixels));
  });
}

void SavePicture(const Surface& surface, const std::string& path) {
  atInterface([&] { saveBmp(surface.pixels(), path); });
}

void savePng(const Surface& surface, const std::string& path) {
  atInterface([&] { savePngImage(surface.pixels(), path); });
}

}  // namespace pixmura::platform
