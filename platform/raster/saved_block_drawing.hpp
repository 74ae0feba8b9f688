#pragma once
// The masked draw of a placement, made right after the destination's block at
// (x, y) was copied to (0, 0) of `saved` with nothing drawn since: the pixels
// the mask's AND would read are there too, so a backend may draw from them.
// The pixels are maskedBlt's.
#include <cstdint>

#include "pixmura/platform/raster/device_context.hpp"

namespace pixmura::platform {

void maskedBltOverSaved(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        Hdc mask, Hdc picture, Hdc saved) noexcept;

}  // namespace pixmura::platform
