#include "pixmura/platform/raster/block_transfer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>

#include "platform/raster/block_clipping.hpp"
#include "platform/raster/portable/device_context_table.hpp"

namespace pixmura::platform {
namespace {

// The clipped block as rows to visit in order. When both rows lie in one buffer,
// the order is chosen so that no source pixel is overwritten before it is read:
// strides run bottom-up when the destination lies below the source, and a row runs
// right to left when it shares its line with its source and lies to its right.
struct Block {
  PixelWord* destination;
  const PixelWord* source;
  std::ptrdiff_t destinationStride;
  std::ptrdiff_t sourceStride;
  std::size_t width;
  std::int32_t height;
  bool rightToLeft;
};

// The destination's view comes first: when both are one buffer showing shared
// pixels, taking its own copy moves the source's rows too.
Block blockOf(PixelBuffer& destination, const ClippedSpan& columns, const ClippedSpan& rows,
              const PixelBuffer& source) {
  const PixelView dv = destination.view();
  const ConstPixelView sv = source.view();
  const bool sameBuffer = &destination == &source;
  const bool bottomUp = sameBuffer && rows.destination > rows.source;
  const auto height = static_cast<std::int32_t>(rows.length);
  const std::int32_t first = bottomUp ? height - 1 : 0;
  const std::int32_t step = bottomUp ? -1 : 1;
  return {dv.row(static_cast<std::int32_t>(rows.destination) + first) + columns.destination,
          sv.row(static_cast<std::int32_t>(rows.source) + first) + columns.source,
          step * static_cast<std::ptrdiff_t>(dv.stride),
          step * static_cast<std::ptrdiff_t>(sv.stride),
          static_cast<std::size_t>(columns.length),
          height,
          sameBuffer && rows.destination == rows.source && columns.destination > columns.source};
}

// Each row function works on its own copy of the block: no row it writes can
// alias a local, so the strides and counts stay in registers across the calls.
void copyRows(const Block& block) {
  const Block b = block;
  PixelWord* d = b.destination;
  const PixelWord* s = b.source;
  for (std::int32_t r = 0; r < b.height; ++r, d += b.destinationStride, s += b.sourceStride)
    std::memmove(d, s, b.width * sizeof(PixelWord));
}

// Where the processor has wider vectors than the build may assume, the loops
// are compiled once more for them and the wider copy is chosen at load time.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define PIXMURA_WIDE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PIXMURA_WIDE_VECTOR_CLONES
#endif

// The direction is a template argument so that each inner loop is a plain
// counted loop the compiler turns into vector code.
template <typename Combine, bool RightToLeft>
PIXMURA_WIDE_VECTOR_CLONES void combineRowsIn(const Block& block) {
  const Block b = block;
  const Combine combine;
  PixelWord* d = b.destination;
  const PixelWord* s = b.source;
  for (std::int32_t r = 0; r < b.height; ++r, d += b.destinationStride, s += b.sourceStride) {
    if constexpr (RightToLeft) {
      for (std::size_t i = b.width; i-- > 0;) d[i] = combine(d[i], s[i]);
    } else {
      for (std::size_t i = 0; i < b.width; ++i) d[i] = combine(d[i], s[i]);
    }
  }
}

template <typename Combine>
void combineRows(const Block& b) {
  if (b.rightToLeft)
    combineRowsIn<Combine, true>(b);
  else
    combineRowsIn<Combine, false>(b);
}

using RowsFunction = void (*)(const Block&);

RowsFunction rowsFor(RasterOp rop) noexcept {
  switch (rop) {
    case RasterOp::SrcCopy: return copyRows;
    case RasterOp::SrcAnd: return combineRows<std::bit_and<PixelWord>>;
    case RasterOp::SrcInvert: return combineRows<std::bit_xor<PixelWord>>;
    default: return nullptr;
  }
}

}  // namespace

bool bitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, Hdc source, std::int32_t sourceX, std::int32_t sourceY,
            RasterOp rop) noexcept {
  const RowsFunction rows = rowsFor(rop);
  PixelBuffer* const to = resolveDeviceContext(destination);
  PixelBuffer* const from = resolveDeviceContext(source);
  if (rows == nullptr || to == nullptr || from == nullptr) return false;

  const ClippedSpan columnSpan = clipAxis(x, sourceX, width, to->width(), from->width());
  const ClippedSpan rowSpan = clipAxis(y, sourceY, height, to->height(), from->height());
  if (columnSpan.length > 0 && rowSpan.length > 0)
    rows(blockOf(*to, columnSpan, rowSpan, *from));
  return true;
}

}  // namespace pixmura::platform
