#include "pixmura/platform/raster/device_context.hpp"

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
    if (last_ == std::numeric_limits<Hdc>::max()) raiseRuntimeError(RuntimeError::OutOfMemory);
    buffers_.emplace(last_ + 1, &buffer);
    return ++last_;
  }
  void detach(Hdc hdc) noexcept { buffers_.erase(hdc); }
  PixelBuffer* resolve(Hdc hdc) const noexcept {
    const auto found = buffers_.find(hdc);
    return found == buffers_.end() ? nullptr : found->second;
  }

 private:
  Hdc last_ = 0;
  std::unordered_map<Hdc, PixelBuffer*> buffers_;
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
