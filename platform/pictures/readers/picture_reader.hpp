#pragma once
// The one reader of picture files every build uses: the format told from the
// content, then that format's reader, with its checks and the decode budget
// applied before anything is decoded.
#include <cstddef>
#include <span>

#include "platform/pictures/readers/decoded_pixels.hpp"

namespace pixmura::platform {

// Rejects (481) a file of a format no reader of ours reads, and any file its
// reader does not read in full; over the budget, 7.
DecodedPixels decodePixels(std::span<const std::byte> content);

}  // namespace pixmura::platform
