#pragma once
// Rounding as the automation runtime rounds: halves to even.
#include <cstdint>

namespace pixmura::platform {

double roundHalfToEven(double value);
// The rounded value when it lies in [low, high]; raises 6 "Overflow" otherwise
// (NaN never lies in range).
double roundedInRange(double value, double low, double high);

// Round half to even into 16 bits, raising 6 "Overflow" out of range. The single
// place where the interface's 16-bit conversions happen.
std::int16_t roundToInteger(double value);
// 16-bit signed sum, raising 6 "Overflow" when it leaves -32768..32767.
std::int16_t checkedAdd16(std::int32_t a, std::int32_t b);
// Conversion of a 32-bit value to 16 bits, raising 6 "Overflow" out of range.
std::int16_t checkedNarrow16(std::int64_t value);

}  // namespace pixmura::platform
