#pragma once
// Reading and writing picture files. The format is found from the content, never
// from the name. Failures raise the runtime's errors: 53 "File not found" for a
// missing file, 481 "Invalid picture" for content that is not a readable picture,
// 75/76/70 for paths that cannot be used.
#include <cstddef>
#include <span>
#include <string>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/raster/pixel_view.hpp"

namespace pixmura::platform {

PictureRef LoadPicture(const std::string& path);
PictureRef decodePicture(std::span<const std::byte> content);

// A 24-bit bottom-up BMP, written to a temporary file beside the target and renamed
// over it, so the target is either the old file or the whole new one.
void SavePicture(ConstPixelView image, const std::string& path);
// The same, as PNG (for host output).
void savePng(ConstPixelView image, const std::string& path);

}  // namespace pixmura::platform
