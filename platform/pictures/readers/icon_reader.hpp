#pragma once
// Icons and cursors: the one image of the file a Windows host shows, read by the
// BMP or PNG reader.
#include <cstddef>
#include <span>

#include "platform/pictures/readers/decoded_pixels.hpp"

namespace pixmura::platform {

// The entry nearest the screen's icon size (32 x 32), of the most bits per pixel
// among those, the first of equals. Its colours as stored: the AND mask and any
// alpha are dropped, as transparency is everywhere. Rejects (481) a directory
// without entries and an entry that does not lie inside the file.
DecodedPixels decodeIcon(std::span<const std::byte> content);

}  // namespace pixmura::platform
