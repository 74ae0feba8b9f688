// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/raster/block_transfer.hpp"

#include <stdexcept>

namespace pixmura::platform {

bool bitBlt(Hdc, std::int32_t, std::int32_t, std::int32_t, std::int32_t, Hdc, std::int32_t, std::int32_t, std::uint32_t) noexcept { return false; }

}  // namespace pixmura::platform
