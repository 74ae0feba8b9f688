#pragma once
#include <cstdint>

namespace pixmura {

// Any 32-bit value may be stored; only these two select an order.
enum OrderConstants : std::int32_t {
  ocOrderByTime = 0,
  ocOrderByNumber = 1,
};

}  // namespace pixmura
