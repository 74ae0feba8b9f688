/*
 * Rounds doubles half to even and narrows numbers to smaller integers, raising Overflow when the
 * result does not fit.
 */
#include "platform/automation/number_rounding.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::platform {
namespace {

[[noreturn]] void overflow() { raiseRuntimeError(RuntimeError::Overflow); }

}  // namespace

double roundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  // Only exact halves get here: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so
  // it gives -2. NaN and infinities also arrive here and come out unchanged.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

double roundedInRange(double value, double low, double high) {
  const double rounded = roundHalfToEven(value);
  // The check follows the rounding: for 16 bits, 32767.4 passes as 32767 but 32767.5 becomes 32768
  // and overflows. The negated form also rejects NaN.
  if (!(rounded >= low && rounded <= high)) overflow();
  return rounded;
}

std::int16_t roundToInteger(double value) {
  return static_cast<std::int16_t>(roundedInRange(value, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max()));
}

std::int16_t checkedAdd16(std::int32_t a, std::int32_t b) {
  // Added in 64 bits, where two 32-bit values cannot overflow.
  return checkedNarrow16(static_cast<std::int64_t>(a) + b);
}

std::int16_t checkedNarrow16(std::int64_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    overflow();
  return static_cast<std::int16_t>(value);
}

}  // namespace pixmura::platform
