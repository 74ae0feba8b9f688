#include "platform/raster/portable/device_context_table.hpp"

#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

constinit DeviceContextSlots deviceContextSlots;

namespace {

std::uint32_t indexOf(std::int32_t hdc) {
  return static_cast<std::uint32_t>(hdc) & kDeviceContextIndexMask;
}
std::uint32_t generationOf(std::int32_t hdc) {
  return static_cast<std::uint32_t>(hdc) >> kDeviceContextIndexBits;
}
std::int32_t handleOf(std::uint32_t index, std::uint32_t generation) {
  return static_cast<std::int32_t>(generation << kDeviceContextIndexBits | index);
}

// One table for the process. A detached slot goes on a free list and comes back
// with its generation one higher; a slot at its last generation is retired
// rather than wrapped, so no handle is ever given twice.
class DeviceContextTable {
 public:
  DeviceContextTable() { slots_.reserve(64); }
  // A look-up after the process has started tearing down finds nothing.
  ~DeviceContextTable() { deviceContextSlots = {}; }
  DeviceContextTable(const DeviceContextTable&) = delete;
  DeviceContextTable& operator=(const DeviceContextTable&) = delete;

  Hdc attach(PixelBuffer& buffer) {
    const std::uint32_t index = freeHead_ != 0 ? reuseFree() : grow();
    DeviceContextSlot& slot = slots_[index];
    slot.buffer = &buffer;
    return hdcOf(slot.hdc);
  }

  void detach(Hdc hdc) noexcept {
    const std::uint32_t index = indexOf(valueOf(hdc));
    if (index == 0 || index >= slots_.size()) return;
    DeviceContextSlot& slot = slots_[index];
    if (slot.hdc != valueOf(hdc) || !slot.buffer) return;
    slot.buffer = nullptr;
    if (generationOf(slot.hdc) + 1 == kDeviceContextGenerations) return;  // retired
    slot.nextFree = freeHead_;
    freeHead_ = index;
  }

  std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(slots_.size()); }

 private:
  std::uint32_t reuseFree() noexcept {
    const std::uint32_t index = freeHead_;
    DeviceContextSlot& slot = slots_[index];
    freeHead_ = slot.nextFree;
    slot.hdc = handleOf(index, generationOf(slot.hdc) + 1);
    return index;
  }

  std::uint32_t grow() {
    const auto index = static_cast<std::uint32_t>(slots_.size());
    if (index > kDeviceContextIndexMask) raiseRuntimeError(RuntimeError::OutOfMemory);
    slots_.push_back({nullptr, handleOf(index, 0), 0});
    deviceContextSlots = {slots_.data(), size()};
    return index;
  }

  std::vector<DeviceContextSlot> slots_{DeviceContextSlot{}};
  std::uint32_t freeHead_ = 0;
};

DeviceContextTable& table() {
  static DeviceContextTable instance;
  return instance;
}

}  // namespace

Hdc attachDeviceContext(PixelBuffer& buffer) { return table().attach(buffer); }
void detachDeviceContext(Hdc hdc) noexcept { table().detach(hdc); }
std::uint32_t deviceContextSlotCount() noexcept { return table().size(); }

}  // namespace pixmura::platform
