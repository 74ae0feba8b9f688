#pragma once
// Our own reader of Windows and OS/2 bitmap files.
#include <cstddef>
#include <span>

#include "platform/pictures/readers/decoded_pixels.hpp"

namespace pixmura::platform {

// Rejects with 481 "Invalid picture" anything it does not read in full.
DecodedPixels decodeBmp(std::span<const std::byte> content);

}  // namespace pixmura::platform
