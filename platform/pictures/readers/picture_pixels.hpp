#pragma once
// The pixels a decoder fills, of a checked size and reserved in the load's budget.
#include <cstdint>

#include "pixmura/platform/pictures/colorref.hpp"
#include "platform/pictures/picture_limits.hpp"
#include "platform/pictures/readers/pixel_store.hpp"

namespace pixmura::platform {

// All `fill`.
PixelStore blankPixels(std::int32_t width, std::int32_t height, DecodeBudget& budget, PixelWord fill = 0);
// Left unset, for a decoder that writes every one.
PixelStore unsetPixels(std::int32_t width, std::int32_t height, DecodeBudget& budget);

}  // namespace pixmura::platform
