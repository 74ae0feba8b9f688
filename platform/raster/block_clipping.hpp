#pragma once
// Clipping one axis of a block transfer against both contexts, in 64 bits so
// that no 32-bit position or length can overflow on the way.
#include <algorithm>
#include <cstdint>

namespace pixmura::platform {

// Where the block starts in each context along the axis and how long it is.
struct ClippedSpan {
  std::int64_t destination;
  std::int64_t source;
  std::int64_t length;  // <= 0 when nothing is left
};

inline ClippedSpan clipAxis(std::int64_t destination, std::int64_t source, std::int64_t length,
                            std::int64_t destinationLimit, std::int64_t sourceLimit) {
  const std::int64_t skip = std::max({std::int64_t{0}, -destination, -source});
  const std::int64_t end =
      std::min({length, destinationLimit - destination, sourceLimit - source});
  return {destination + skip, source + skip, end - skip};
}

}  // namespace pixmura::platform
