/*
 * Turns the hDC property, read as a Long, into a typed device-context handle.
 */
#include "core/state/drawing_target.hpp"

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura {

platform::Hdc fetchDeviceContext(const ControlState& state) {
  return platform::hdcOf(platform::getProperty(state.DrawingTarget, "hDC").toLong());
}

}  // namespace pixmura
