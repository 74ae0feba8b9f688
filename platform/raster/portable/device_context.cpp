#include "platform/raster/portable/device_context_table.hpp"

#include <cstddef>
#include <limits>
#include <vector>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

// One table for the process, indexed by the handle itself: handles come from a
// counter and are never reused, so a stale handle of a destroyed surface finds
// its own empty slot and never a newer surface. Every transfer resolves two
// handles, so this is one bounds check and one load.
class DeviceContextTable {
 public:
  DeviceContextTable() { buffers_.reserve(64); }

  Hdc attach(PixelBuffer& buffer) {
    if (buffers_.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      raiseRuntimeError(RuntimeError::OutOfMemory);
    buffers_.push_back(&buffer);
    return hdcOf(static_cast<std::int32_t>(buffers_.size() - 1));
  }
  void detach(Hdc hdc) noexcept {
    if (PixelBuffer** slot = slotOf(hdc)) *slot = nullptr;
  }
  PixelBuffer* resolve(Hdc hdc) noexcept {
    PixelBuffer** slot = slotOf(hdc);
    return slot ? *slot : nullptr;
  }

 private:
  PixelBuffer** slotOf(Hdc hdc) noexcept {
    const auto index = static_cast<std::uint32_t>(valueOf(hdc));
    return index < buffers_.size() ? &buffers_[index] : nullptr;
  }

  // Slot 0 stands for Hdc::None and stays empty.
  std::vector<PixelBuffer*> buffers_{nullptr};
};

DeviceContextTable& table() {
  static DeviceContextTable instance;
  return instance;
}

}  // namespace

Hdc attachDeviceContext(PixelBuffer& buffer) { return table().attach(buffer); }
void detachDeviceContext(Hdc hdc) noexcept { table().detach(hdc); }
PixelBuffer* resolveDeviceContext(Hdc hdc) noexcept { return table().resolve(hdc); }

}  // namespace pixmura::platform
