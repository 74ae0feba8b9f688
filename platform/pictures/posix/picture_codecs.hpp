#pragma once
// The portable backend's picture files: decoding by content, and encoding
// blocks of pixels, written whole or not at all.
#include <cstddef>
#include <span>
#include <string>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::platform {

PictureRef decodePicture(std::span<const std::byte> content);
void saveBmp(ConstPixelView image, const std::string& path);
void savePngImage(ConstPixelView image, const std::string& path);

}  // namespace pixmura::platform
