#pragma once
// Device-context handles name what block transfers draw into and read from. A
// handle that names nothing makes a transfer do nothing.
#include <cstdint>

namespace pixmura::platform {

// 32 bits, as hosts read it from an object's "hDC" property.
enum class Hdc : std::int32_t { None = 0 };

constexpr Hdc hdcOf(std::int32_t value) { return static_cast<Hdc>(value); }
constexpr std::int32_t valueOf(Hdc hdc) { return static_cast<std::int32_t>(hdc); }

}  // namespace pixmura::platform
