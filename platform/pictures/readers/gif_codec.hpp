#pragma once
// GIF through giflib: the first frame, placed on the logical screen.
#include <cstddef>
#include <span>

#include "platform/pictures/readers/decoded_pixels.hpp"

namespace pixmura::platform {

// The picture covers the logical screen (grown to hold the frame if the screen
// is smaller), or, when that would pass the memory budget, what the frame covers
// of it from its top-left corner. Outside the frame it has the background colour of the global
// colour table, black without one. Pictures have no transparency: a pixel of the
// transparent index keeps the colour of its palette entry, as PNG's transparent
// palette entries do. Rejects (481) a file without an image, a truncated frame, a
// frame larger than its data could code, and indices beyond the colour table.
DecodedPixels decodeGif(std::span<const std::byte> content);

}  // namespace pixmura::platform
