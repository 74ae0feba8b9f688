#pragma once
#include "core/state/control_state.hpp"
#include "pixmura/platform/raster/device_context.hpp"

namespace pixmura {

// Reads "hDC" of the drawing target by name, on every call. Its failures reach the
// caller untranslated.
platform::Hdc fetchDeviceContext(const ControlState& state);

}  // namespace pixmura
