#pragma once
// Whether a device-context handle names nothing, in the backend's own terms
// (support/<backend>/backend_pixels.cpp).
#include "pixmura/platform/raster/device_context.hpp"

namespace pixmura::testing {

bool namesNothing(platform::Hdc hdc);

}  // namespace pixmura::testing
