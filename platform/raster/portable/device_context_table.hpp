#pragma once
// The portable backend's device contexts: 32-bit numbers from one process-wide
// table, each naming the pixels of a surface.
#include <cstdint>

#include "pixmura/platform/raster/device_context.hpp"
#include "platform/raster/portable/pixel_buffer.hpp"

namespace pixmura::platform {

// A handle is a slot's index in its low bits and the slot's generation above
// them, so a freed slot can serve again while the handles it gave before name
// nothing. Handles stay positive: Hdc::None and negative numbers name nothing.
inline constexpr int kDeviceContextIndexBits = 20;
inline constexpr std::uint32_t kDeviceContextIndexMask = (1u << kDeviceContextIndexBits) - 1;
inline constexpr std::uint32_t kDeviceContextGenerations = 1u << (31 - kDeviceContextIndexBits);

// Registers a buffer and returns a non-zero handle no earlier surface had.
Hdc attachDeviceContext(PixelBuffer& buffer);
void detachDeviceContext(Hdc hdc) noexcept;

struct DeviceContextSlot {
  PixelBuffer* buffer = nullptr;  // null while the slot is free or retired
  std::int32_t hdc = 0;           // the handle the slot last gave
  std::uint32_t nextFree = 0;     // the free list's link; 0 ends it
};

// What a look-up reads, kept current by attaching and detaching. It starts out
// empty without running any code, so the look-up, on every transfer's path,
// needs no guard for its first use and inlines to one compare, one load and a
// compare of the handle.
struct DeviceContextSlots {
  const DeviceContextSlot* slots = nullptr;  // slot 0 stands for Hdc::None and stays empty
  std::uint32_t count = 0;
};
extern constinit DeviceContextSlots deviceContextSlots;

// Null when the handle names nothing. Never allocates.
inline PixelBuffer* resolveDeviceContext(Hdc hdc) noexcept {
  const auto index = static_cast<std::uint32_t>(valueOf(hdc)) & kDeviceContextIndexMask;
  if (index >= deviceContextSlots.count) return nullptr;
  const DeviceContextSlot& slot = deviceContextSlots.slots[index];
  return slot.hdc == valueOf(hdc) ? slot.buffer : nullptr;
}

// How many slots the table holds, in use, free or retired; for tests.
std::uint32_t deviceContextSlotCount() noexcept;

}  // namespace pixmura::platform
