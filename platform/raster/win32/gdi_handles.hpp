#pragma once
// Our 32-bit device-context numbers are GDI's HDC values: GDI handles fit in 32
// bits, even in a 64-bit process.
#include <windows.h>

#include <cstdint>

#include "pixmura/platform/raster/device_context.hpp"

namespace pixmura::platform {

inline HDC gdiHandleOf(Hdc hdc) {
  return reinterpret_cast<HDC>(static_cast<std::intptr_t>(valueOf(hdc)));
}
inline Hdc hdcOfGdi(HDC dc) {
  return hdcOf(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(dc)));
}

}  // namespace pixmura::platform
