#pragma once
// Block transfers between device contexts, clipped against both. Coordinates are
// 32-bit and may lie anywhere; a handle that names nothing transfers nothing.
// Source and destination may be the same context: overlapping blocks behave as if
// the whole source were read before anything is written.
#include <cstdint>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/raster/device_context.hpp"

namespace pixmura::platform {

// The values are the raster operation codes GDI uses.
enum class RasterOp : std::uint32_t {
  SrcCopy = 0x00CC0020,
  SrcAnd = 0x008800C6,
  SrcInvert = 0x00660046,
};

// Returns false (and draws nothing) for an unknown raster operation or a handle
// that names nothing; callers are free to ignore the result.
PIXMURA_API bool bitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, Hdc source, std::int32_t sourceX,
                        std::int32_t sourceY, RasterOp rop) noexcept;

// A picture drawn through its mask: the block at (0, 0) of `mask` ANDed into the
// destination, then the block at (0, 0) of `picture` XORed over it, with the
// results of those two transfers.
PIXMURA_API void maskedBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, Hdc mask, Hdc picture) noexcept;

}  // namespace pixmura::platform
