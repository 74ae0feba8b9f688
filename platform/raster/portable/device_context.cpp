#include "platform/raster/portable/device_context_table.hpp"

#include <limits>
#include <unordered_map>

#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::platform {
namespace {

// One table for the process. Handles come from a counter so that a stale handle
// of a destroyed surface can never name a newer one.
class DeviceContextTable {
 public:
  DeviceContextTable() { buffers_.reserve(64); }

  Hdc attach(PixelBuffer& buffer) {
    if (last_ == std::numeric_limits<std::int32_t>::max())
      raiseRuntimeError(RuntimeError::OutOfMemory);
    buffers_.emplace(last_ + 1, &buffer);
    return hdcOf(++last_);
  }
  void detach(Hdc hdc) noexcept { buffers_.erase(valueOf(hdc)); }
  PixelBuffer* resolve(Hdc hdc) const noexcept {
    const auto found = buffers_.find(valueOf(hdc));
    return found == buffers_.end() ? nullptr : found->second;
  }

 private:
  std::int32_t last_ = 0;
  std::unordered_map<std::int32_t, PixelBuffer*> buffers_;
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
