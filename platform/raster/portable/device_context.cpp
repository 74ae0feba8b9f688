#include "platform/raster/portable/device_context_table.hpp"

#include <cstddef>
#include <limits>
#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {

constinit DeviceContextSlots deviceContextSlots;

namespace {

// One table for the process, indexed by the handle itself: handles come from a
// counter and are never reused, so a stale handle of a destroyed surface finds
// its own empty slot and never a newer surface.
class DeviceContextTable {
 public:
  DeviceContextTable() { buffers_.reserve(64); }
  // A look-up after the process has started tearing down finds nothing.
  ~DeviceContextTable() { deviceContextSlots = {}; }
  DeviceContextTable(const DeviceContextTable&) = delete;
  DeviceContextTable& operator=(const DeviceContextTable&) = delete;

  Hdc attach(PixelBuffer& buffer) {
    if (buffers_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      raiseRuntimeError(RuntimeError::OutOfMemory);
    buffers_.push_back(&buffer);
    publish();
    return hdcOf(static_cast<std::int32_t>(buffers_.size() - 1));
  }
  void detach(Hdc hdc) noexcept {
    const auto index = static_cast<std::uint32_t>(valueOf(hdc));
    if (index < buffers_.size()) buffers_[index] = nullptr;
  }

 private:
  void publish() noexcept {
    deviceContextSlots = {buffers_.data(), static_cast<std::uint32_t>(buffers_.size())};
  }

  std::vector<PixelBuffer*> buffers_{nullptr};
};

DeviceContextTable& table() {
  static DeviceContextTable instance;
  return instance;
}

}  // namespace

Hdc attachDeviceContext(PixelBuffer& buffer) { return table().attach(buffer); }
void detachDeviceContext(Hdc hdc) noexcept { table().detach(hdc); }

}  // namespace pixmura::platform
