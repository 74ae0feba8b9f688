// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/raster/device_context.hpp"

#include <stdexcept>

namespace pixmura::platform {

Hdc attachDeviceContext(PixelBuffer&) { throw std::logic_error("not built yet"); }
void detachDeviceContext(Hdc) noexcept {}
PixelBuffer* resolveDeviceContext(Hdc) noexcept { return nullptr; }

}  // namespace pixmura::platform
