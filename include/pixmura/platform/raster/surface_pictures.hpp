#pragma once
// What a surface shows, as a picture or a picture file.
#include <string>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace pixmura::platform {

// A picture of its own: later drawing on the surface leaves it as it was.
PIXMURA_API PictureRef imageOf(const Surface& surface);

// A 24-bit bottom-up BMP, written to a temporary file beside the target and renamed
// over it, so the target is either the old file or the whole new one. Failures
// raise 75/76/70 for paths that cannot be used.
PIXMURA_API void SavePicture(const Surface& surface, const std::string& path);
// The same, as PNG (for host output).
PIXMURA_API void savePng(const Surface& surface, const std::string& path);

}  // namespace pixmura::platform
