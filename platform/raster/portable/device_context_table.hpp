#pragma once
// The portable backend's device contexts: 32-bit numbers from one process-wide
// table, each naming the pixels of a surface.
#include "pixmura/platform/raster/device_context.hpp"
#include "platform/raster/portable/pixel_buffer.hpp"

namespace pixmura::platform {

// Registers a buffer and returns a fresh non-zero handle; handles are not reused.
Hdc attachDeviceContext(PixelBuffer& buffer);
void detachDeviceContext(Hdc hdc) noexcept;
// Null when the handle names nothing. Never allocates.
PixelBuffer* resolveDeviceContext(Hdc hdc) noexcept;

}  // namespace pixmura::platform
