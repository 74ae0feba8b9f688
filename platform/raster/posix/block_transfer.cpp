#include "pixmura/platform/raster/block_transfer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

// Where GCC builds for x86-64 ELF, the AND and XOR rows have an AVX-512 form
// too, chosen at load time.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define PIXMURA_AVX512_ROWS 1
#include <immintrin.h>
#endif

#include "platform/raster/block_clipping.hpp"
#include "platform/raster/saved_block_drawing.hpp"
#include "platform/raster/posix/device_context_table.hpp"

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

// Both transfers inline this and clipTransfer: a call of a small block is mostly
// these two, and as calls their results went through memory.
#define PIXMURA_ON_TRANSFER_PATH [[gnu::always_inline]] inline

// The destination's view comes first: when both are one buffer showing shared
// pixels, taking its own copy moves the source's rows too.
PIXMURA_ON_TRANSFER_PATH Block blockOf(PixelBuffer& destination, const ClippedSpan& columns,
                                        const ClippedSpan& rows, const PixelBuffer& source) {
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

// The rows of a block between two buffers in the other order: last row first.
Block reversed(const Block& b) {
  const std::ptrdiff_t last = b.height - 1;
  return {b.destination + last * b.destinationStride, b.source + last * b.sourceStride,
          -b.destinationStride, -b.sourceStride, b.width, b.height, b.rightToLeft};
}

// How many of the rows stored four to eight rows before a row's loads share, modulo
// 4 KiB, bytes with those loads. Such a load is taken for one that may depend on
// a store still in flight and waits for it, so a block whose source rows lie a
// few rows' shift behind its destination's in the page runs at two thirds of
// its speed in one order and at full speed in the other. Measured: nearer rows'
// stores are done by then.
int pageAliases(const Block& b) {
  constexpr std::ptrdiff_t kPage = 4096;
  const std::ptrdiff_t rowBytes = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(b.width) * 4, kPage);
  const std::ptrdiff_t next = reinterpret_cast<const char*>(b.source + b.sourceStride) -
                              reinterpret_cast<const char*>(b.destination);
  int count = 0;
  for (std::ptrdiff_t back = 3; back <= 7; ++back) {
    const std::ptrdiff_t apart = next + 4 * back * b.destinationStride;
    const auto inPage =
        static_cast<std::ptrdiff_t>((static_cast<std::size_t>(apart) + kPage / 2) % kPage) - kPage / 2;
    count += inPage > -rowBytes && inPage < rowBytes;
  }
  return count;
}

// Rows of two buffers may go in either order. A block of a few rows has no rows
// that far back.
Block leastAliased(const Block& b) {
  if (b.height <= 8) return b;
  const Block other = reversed(b);
  return pageAliases(other) < pageAliases(b) ? other : b;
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

#ifdef PIXMURA_AVX512_ROWS

// Unaligned loads and stores of half and quarter lines of pixels.
[[gnu::target("avx512f"), gnu::always_inline]] inline void loadAt(const PixelWord* p, __m256i& v) {
  v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
[[gnu::target("avx512f"), gnu::always_inline]] inline void loadAt(const PixelWord* p, __m128i& v) {
  v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
[[gnu::target("avx512f"), gnu::always_inline]] inline void storeAt(PixelWord* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
[[gnu::target("avx512f"), gnu::always_inline]] inline void storeAt(PixelWord* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each operation on vectors of a line, half a line and a quarter of one.
#define PIXMURA_VECTOR_OPERATION(name, whole, half, quarter)                                       \
  struct name {                                                                                   \
    [[gnu::target("avx512f"), gnu::always_inline]] __m512i operator()(__m512i d, __m512i s) const { \
      return whole(d, s);                                                                         \
    }                                                                                             \
    [[gnu::target("avx512f"), gnu::always_inline]] __m256i operator()(__m256i d, __m256i s) const { \
      return half(d, s);                                                                          \
    }                                                                                             \
    [[gnu::target("avx512f"), gnu::always_inline]] __m128i operator()(__m128i d, __m128i s) const { \
      return quarter(d, s);                                                                       \
    }                                                                                             \
  };
PIXMURA_VECTOR_OPERATION(AndVectors, _mm512_and_si512, _mm256_and_si256, _mm_and_si128)
PIXMURA_VECTOR_OPERATION(XorVectors, _mm512_xor_si512, _mm256_xor_si256, _mm_xor_si128)
#undef PIXMURA_VECTOR_OPERATION

// Fewer than 16 pixels within one cache line: two vectors of half a line (or of
// a quarter) covering them from both ends, both read before either is written,
// so that where they overlap both write the same; single pixels below four.
// With their ends done a pixel at a time, rows starting a pixel into a line took
// up to 1.25 times memcpy's time; this way 1.15.
template <typename Vectors, typename Vector>
[[gnu::target("avx512f"), gnu::always_inline]] inline void combineFromBothEnds(PixelWord* d, const PixelWord* s,
                                                                               std::size_t n) {
  const std::size_t last = n - sizeof(Vector) / sizeof(PixelWord);
  const Vectors vectors;
  Vector d0, s0, d1, s1;
  loadAt(d, d0), loadAt(s, s0), loadAt(d + last, d1), loadAt(s + last, s1);
  storeAt(d, vectors(d0, s0));
  storeAt(d + last, vectors(d1, s1));
}

template <typename Combine, typename Vectors>
[[gnu::target("avx512f"), gnu::always_inline]] inline void combineWithinLine(PixelWord* d, const PixelWord* s,
                                                                             std::size_t n) {
  if (n >= 8) return combineFromBothEnds<Vectors, __m256i>(d, s, n);
  if (n >= 4) return combineFromBothEnds<Vectors, __m128i>(d, s, n);
  const Combine combine;
  for (std::size_t i = 0; i < n; ++i) d[i] = combine(d[i], s[i]);
}

// memmove copies rows whose source and destination share their place in a
// cache line a whole line a store, where 32-byte vectors took AND and XOR 1.3
// to 1.5 times a copy's time. So: left to right, the destination aligned to a
// cache line first, two lines a step, each step's loads before its stores (a
// destination before its source on the same line still reads every source
// pixel unchanged).
template <typename Combine, typename Vectors>
[[gnu::target("avx512f")]] void combineRowsAvx512(const Block& block) {
  if (block.rightToLeft) return combineRows<Combine>(block);
  const Block b = block;
  const Vectors vectors;
  PixelWord* d = b.destination;
  const PixelWord* s = b.source;
  for (std::int32_t r = 0; r < b.height; ++r, d += b.destinationStride, s += b.sourceStride) {
    const std::size_t head = std::min(b.width, (64 - reinterpret_cast<std::uintptr_t>(d) % 64) % 64 / 4);
    combineWithinLine<Combine, Vectors>(d, s, head);
    std::size_t i = head;
    for (; i + 32 <= b.width; i += 32) {
      const __m512i d0 = _mm512_load_si512(d + i);
      const __m512i s0 = _mm512_loadu_si512(s + i);
      const __m512i d1 = _mm512_load_si512(d + i + 16);
      const __m512i s1 = _mm512_loadu_si512(s + i + 16);
      _mm512_store_si512(d + i, vectors(d0, s0));
      _mm512_store_si512(d + i + 16, vectors(d1, s1));
    }
    if (i + 16 <= b.width) {
      _mm512_store_si512(d + i, vectors(_mm512_load_si512(d + i), _mm512_loadu_si512(s + i)));
      i += 16;
    }
    combineWithinLine<Combine, Vectors>(d + i, s + i, b.width - i);
  }
}

// A row in line, with no call per row as memmove takes: 64 pixels a step with
// every load before any store, so that no load waits on a store to the same
// place in a page just before it; then single vectors and single pixels (a
// masked store took a one-pixel copy from 12 to 22 ns). Each step reads before
// it writes: a destination before its source on the same line still reads its
// source unchanged.
[[gnu::target("avx512f"), gnu::always_inline]] inline void copyRowAvx512(PixelWord* d, const PixelWord* s,
                                                                         std::size_t width) {
  std::size_t i = 0;
  for (; i + 64 <= width; i += 64) {
    const __m512i v0 = _mm512_loadu_si512(s + i), v1 = _mm512_loadu_si512(s + i + 16),
                  v2 = _mm512_loadu_si512(s + i + 32), v3 = _mm512_loadu_si512(s + i + 48);
    _mm512_storeu_si512(d + i, v0);
    _mm512_storeu_si512(d + i + 16, v1);
    _mm512_storeu_si512(d + i + 32, v2);
    _mm512_storeu_si512(d + i + 48, v3);
  }
  for (; i + 16 <= width; i += 16) _mm512_storeu_si512(d + i, _mm512_loadu_si512(s + i));
  for (; i < width; ++i) d[i] = s[i];
}

// Rows sharing their line with a source to their left take memmove, and so do
// rows wider than one step: no run here told the two apart for them.
[[gnu::target("avx512f")]] void copyRowsAvx512(const Block& block) {
  if (block.rightToLeft || block.width > 64) return copyRows(block);
  const Block b = block;
  PixelWord* d = b.destination;
  const PixelWord* s = b.source;
  for (std::int32_t r = 0; r < b.height; ++r, d += b.destinationStride, s += b.sourceStride)
    copyRowAvx512(d, s, b.width);
}

// Read once at load time; a transfer made before it is read takes the plain loop.
const bool kHasAvx512 = (__builtin_cpu_init(), __builtin_cpu_supports("avx512f"));
#else
struct AndVectors {};
struct XorVectors {};
#endif

template <typename Combine, typename Vectors>
RowsFunction combiningRows() noexcept {
#ifdef PIXMURA_AVX512_ROWS
  if (kHasAvx512) return combineRowsAvx512<Combine, Vectors>;
#endif
  return combineRows<Combine>;
}

RowsFunction copyingRows() noexcept {
#ifdef PIXMURA_AVX512_ROWS
  if (kHasAvx512) return copyRowsAvx512;
#endif
  return copyRows;
}

RowsFunction rowsFor(RasterOp rop) noexcept {
  switch (rop) {
    case RasterOp::SrcCopy: return copyingRows();
    case RasterOp::SrcAnd: return combiningRows<std::bit_and<PixelWord>, AndVectors>();
    case RasterOp::SrcInvert: return combiningRows<std::bit_xor<PixelWord>, XorVectors>();
    default: return nullptr;
  }
}

// A picture drawn through its mask: the block reads the mask, the picture's rows
// walk beside it. Neither source is the destination, so nothing written is read.
struct MaskedBlock {
  Block block;
  const PixelWord* picture;
  std::ptrdiff_t pictureStride;
};

PIXMURA_WIDE_VECTOR_CLONES void maskRows(const MaskedBlock& masked) {
  const MaskedBlock m = masked;
  PixelWord* __restrict d = m.block.destination;
  const PixelWord* __restrict s = m.block.source;
  const PixelWord* __restrict p = m.picture;
  for (std::int32_t r = 0; r < m.block.height; ++r) {
    for (std::size_t i = 0; i < m.block.width; ++i) d[i] = (d[i] & s[i]) ^ p[i];
    d += m.block.destinationStride;
    s += m.block.sourceStride;
    p += m.pictureStride;
  }
}

// The block of a transfer from (sourceX, sourceY) once both handles are known
// and the block is clipped; false when a handle names nothing.
struct ClippedTransfer {
  PixelBuffer* to;
  const PixelBuffer* from;
  ClippedSpan columns;
  ClippedSpan rows;

  bool empty() const { return columns.length <= 0 || rows.length <= 0; }
  Block block() const { return blockOf(*to, columns, rows, *from); }
};

PIXMURA_ON_TRANSFER_PATH bool clipTransfer(Hdc destination, std::int32_t x, std::int32_t y,
                                          std::int32_t width, std::int32_t height, Hdc source,
                                          std::int32_t sourceX, std::int32_t sourceY,
                                          ClippedTransfer& transfer) noexcept {
  PixelBuffer* const to = resolveDeviceContext(destination);
  PixelBuffer* const from = resolveDeviceContext(source);
  if (to == nullptr || from == nullptr) return false;
  transfer = {to, from, clipAxis(x, sourceX, width, to->width(), from->width()),
              clipAxis(y, sourceY, height, to->height(), from->height())};
  return true;
}

// One pass over the destination instead of two needs the picture to clip as
// the mask does, and neither to be the destination.
bool drawsInOnePass(const ClippedTransfer& maskTransfer, const PixelBuffer& picture) {
  return maskTransfer.to != maskTransfer.from && maskTransfer.to != &picture &&
         picture.width() == maskTransfer.from->width() &&
         picture.height() == maskTransfer.from->height();
}

MaskedBlock maskedBlockOf(const ClippedTransfer& maskTransfer, const PixelBuffer& picture) {
  const ConstPixelView pv = picture.view();
  const auto row = static_cast<std::int32_t>(maskTransfer.rows.source);
  return {maskTransfer.block(), pv.row(row) + maskTransfer.columns.source,
          static_cast<std::ptrdiff_t>(pv.stride)};
}

}  // namespace

bool bitBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, Hdc source, std::int32_t sourceX, std::int32_t sourceY,
            RasterOp rop) noexcept {
  const RowsFunction rows = rowsFor(rop);
  ClippedTransfer transfer;
  if (rows == nullptr ||
      !clipTransfer(destination, x, y, width, height, source, sourceX, sourceY, transfer))
    return false;
  if (!transfer.empty())
    rows(transfer.to == transfer.from ? transfer.block() : leastAliased(transfer.block()));
  return true;
}

void maskedBlt(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
               std::int32_t height, Hdc mask, Hdc picture) noexcept {
  ClippedTransfer transfer;
  const PixelBuffer* const pictureBuffer = resolveDeviceContext(picture);
  if (pictureBuffer != nullptr &&
      clipTransfer(destination, x, y, width, height, mask, 0, 0, transfer) &&
      drawsInOnePass(transfer, *pictureBuffer)) {
    if (!transfer.empty()) maskRows(maskedBlockOf(transfer, *pictureBuffer));
    return;
  }
  bitBlt(destination, x, y, width, height, mask, 0, 0, RasterOp::SrcAnd);
  bitBlt(destination, x, y, width, height, picture, 0, 0, RasterOp::SrcInvert);
}

// The destination's pixels are at hand here: the saved copy adds nothing.
void maskedBltOverSaved(Hdc destination, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, Hdc mask, Hdc picture, Hdc) noexcept {
  maskedBlt(destination, x, y, width, height, mask, picture);
}

}  // namespace pixmura::platform
