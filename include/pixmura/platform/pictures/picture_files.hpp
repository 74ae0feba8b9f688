#pragma once
// Reading and writing picture files. The format is found from the content, never
// from the name. Failures raise the runtime's errors: 53 "File not found" for a
// missing file, 481 "Invalid picture" for content that is not a readable picture,
// 75/76/70 for paths that cannot be used.
#include <string>

#include "pixmura/export.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

class Surface;

PIXMURA_API PictureRef LoadPicture(const std::string& path);

// What a surface shows now, as a picture of its own: later drawing on the
// surface leaves the picture as it was.
PIXMURA_API PictureRef imageOf(const Surface& surface);

// A 24-bit bottom-up BMP, written to a temporary file beside the target and renamed
// over it, so the target is either the old file or the whole new one.
PIXMURA_API void SavePicture(const Surface& surface, const std::string& path);
// The same, as PNG (for host output).
PIXMURA_API void savePng(const Surface& surface, const std::string& path);

}  // namespace pixmura::platform
