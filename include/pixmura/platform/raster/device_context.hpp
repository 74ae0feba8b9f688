#pragma once
// Device-context handles: 32-bit numbers from one process-wide table, each naming
// the pixels of a surface. A handle that names nothing resolves to no pixels.
#include <cstdint>

#include "pixmura/platform/raster/pixel_view.hpp"

namespace pixmura::platform {

using Hdc = std::int32_t;

// Registers a buffer and returns a fresh non-zero handle; handles are not reused.
Hdc attachDeviceContext(PixelBuffer& buffer);
void detachDeviceContext(Hdc hdc) noexcept;
// Null when the handle names nothing. Never allocates.
PixelBuffer* resolveDeviceContext(Hdc hdc) noexcept;

}  // namespace pixmura::platform
