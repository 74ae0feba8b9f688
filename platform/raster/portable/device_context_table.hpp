#pragma once
// The portable backend's device contexts: 32-bit numbers from one process-wide
// table, each naming the pixels of a surface.
#include <cstdint>

#include "pixmura/platform/raster/device_context.hpp"
#include "platform/raster/portable/pixel_buffer.hpp"

namespace pixmura::platform {

// Registers a buffer and returns a fresh non-zero handle; handles are not reused.
Hdc attachDeviceContext(PixelBuffer& buffer);
void detachDeviceContext(Hdc hdc) noexcept;

// What a look-up reads, kept current by attaching and detaching. It starts out
// empty without running any code, so the look-up, on every transfer's path,
// needs no guard for its first use and inlines to one compare and one load.
struct DeviceContextSlots {
  PixelBuffer* const* slots = nullptr;  // slot 0 stands for Hdc::None and stays empty
  std::uint32_t count = 0;
};
extern constinit DeviceContextSlots deviceContextSlots;

// Null when the handle names nothing. Never allocates.
inline PixelBuffer* resolveDeviceContext(Hdc hdc) noexcept {
  const auto index = static_cast<std::uint32_t>(valueOf(hdc));
  return index < deviceContextSlots.count ? deviceContextSlots.slots[index] : nullptr;
}

}  // namespace pixmura::platform
