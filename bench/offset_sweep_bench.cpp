// A 64 x 64 block transfer at every distance between its source and destination
// rows modulo 4096 (in 4-byte steps near a multiple of 4096, where loads may be
// taken for stores to the same page offset, and in 64-byte steps elsewhere), and
// at three alignments of the destination within a cache line. Both surfaces are
// 2064 pixels wide, so every row pair keeps the same distance. At each place
// memcpy of the same rows, the same memcpy again, SRCCOPY, SRCAND and SRCINVERT
// take turns, 7 times; each ratio is of the fastest turns at one place: other
// work on the machine only adds time. The places with the highest and lowest
// ratios are then measured once more, 21 times each, and those figures are the
// ones reported: the worst of some 500 noisy figures is mostly the noise of the
// one picked, and a second measurement of it is not. memcpy over itself shows
// what is left of that noise. AND and XOR are given over memcpy as well as over
// our copy, which at some places runs at half memcpy's time.
// Counters: the worst and best ratio over the places and the distance and
// alignment (bytes) of the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/peer_ratios.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace {

using pixmura::platform::bitBlt;
using pixmura::platform::PixelView;
using pixmura::platform::RasterOp;
using pixmura::platform::Surface;

constexpr std::int32_t kSize = 64;
// Both strides alike keep the distance on every row; a power of two would put
// every row in one cache set.
constexpr std::int32_t kWidth = 2064;
constexpr std::int32_t kRounds = 7;
constexpr std::int32_t kConfirmingRounds = 21;
// How many of the highest and of the lowest places are measured again.
constexpr std::size_t kConfirmedPlaces = 8;
// Short turns: a turn a slice of another program on the core lands in is
// rarer, so the fastest of seven is more often a clean one (at 256 calls the
// same memcpy measured twice at one place differed by up to 30 %).
constexpr int kCallsPerTurn = 64;
constexpr std::int32_t kAlignments[] = {0, 1, 8};  // destination pixels past a cache line

struct Surfaces {
  Surface screen{kWidth, kSize, 0x00808080};
  Surface block{kWidth, kSize};

  Surfaces() {
    const PixelView v = block.pixels();
    for (std::int32_t y = 0; y < v.height; ++y)
      for (std::int32_t x = 0; x < v.width; ++x)
        v.row(y)[x] = static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) & 0x00FFFFFFu;
    screen.pixels();  // its own memory before any address is taken
  }
};

Surfaces& surfaces() {
  static Surfaces instance;
  return instance;
}

std::uintptr_t addressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Where the block goes and comes from for one distance and alignment.
struct Place {
  std::int32_t x, sourceX;
  std::uint32_t distance, alignment;  // bytes
};

Place placeFor(std::uint32_t distance, std::int32_t alignment) {
  const PixelView to = surfaces().screen.pixels();
  const PixelView from = surfaces().block.pixels();
  const std::uintptr_t line = addressOf(to.row(0)) % 64 / 4;
  const std::int32_t x = static_cast<std::int32_t>((16 - line) % 16) + alignment;
  const std::uintptr_t destination = addressOf(to.row(0) + x);
  // The source is `distance` bytes before the destination, modulo 4096.
  const std::uintptr_t wanted = (destination - distance) % 4096;
  const std::uintptr_t sourceX = ((wanted - addressOf(from.row(0)) % 4096 + 4096) % 4096) / 4;
  return {x, static_cast<std::int32_t>(sourceX),
          static_cast<std::uint32_t>((destination - addressOf(from.row(0) + sourceX)) % 4096),
          static_cast<std::uint32_t>(destination % 64)};
}

std::vector<std::uint32_t> distances() {
  std::vector<std::uint32_t> all;
  for (std::uint32_t d = 0; d < 4096; d += 4)
    if (d < 256 || d > 4096 - 256 || d % 64 == 0) all.push_back(d);
  return all;
}

enum Work { Memcpy, MemcpyAgain, Copy, And, Invert, kWorks };
constexpr RasterOp kRopOf[kWorks] = {RasterOp::SrcCopy, RasterOp::SrcCopy, RasterOp::SrcCopy,
                                     RasterOp::SrcAnd, RasterOp::SrcInvert};

void doWork(Work work, const Place& p) {
  if (work == Memcpy || work == MemcpyAgain) {
    const PixelView to = surfaces().screen.pixels();
    const PixelView from = surfaces().block.pixels();
    // Read at run time, so that this is a call of memcpy as a row of unknown length makes.
    static volatile std::size_t rowBytes = kSize * 4;
    const std::size_t bytes = rowBytes;
    for (std::int32_t r = 0; r < kSize; ++r) std::memcpy(to.row(r) + p.x, from.row(r) + p.sourceX, bytes);
  } else {
    benchmark::DoNotOptimize(bitBlt(surfaces().screen.hDC(), p.x, 0, kSize, kSize,
                                    surfaces().block.hDC(), p.sourceX, 0, kRopOf[work]));
  }
  benchmark::ClobberMemory();
}

double secondsOfTurn(Work work, const Place& p) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCallsPerTurn; ++i) doWork(work, p);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest turn of each work at one place, the works taking turns every round.
std::array<double, kWorks> fastestAt(const Place& p, std::int32_t rounds) {
  std::vector<std::array<double, kWorks>> times(static_cast<std::size_t>(rounds));
  for (int w = 0; w < kWorks; ++w) secondsOfTurn(static_cast<Work>(w), p);  // warm
  for (auto& round : times)
    for (int w = 0; w < kWorks; ++w) round[w] = secondsOfTurn(static_cast<Work>(w), p);
  std::array<double, kWorks> fastest{};
  for (int w = 0; w < kWorks; ++w)
    fastest[w] = std::min_element(times.begin(), times.end(), [w](const auto& a, const auto& b) {
                   return a[w] < b[w];
                 })->at(w);
  return fastest;
}

// The ratios the sweep reports: each of ours over the one it is measured against.
struct Pair {
  const char* name;
  Work ours, against;

  double of(const std::array<double, kWorks>& fastest) const { return fastest[ours] / fastest[against]; }
};
constexpr Pair kPairs[] = {{"memcpy_over_memcpy", MemcpyAgain, Memcpy},
                           {"copy_over_memcpy", Copy, Memcpy},
                           {"and_over_copy", And, Copy},
                           {"invert_over_copy", Invert, Copy},
                           {"and_over_memcpy", And, Memcpy},
                           {"invert_over_memcpy", Invert, Memcpy}};

struct Measured {
  Place place;
  std::array<double, kWorks> fastest;
};

std::vector<Measured> screenAllPlaces() {
  std::vector<Measured> all;
  for (const std::int32_t alignment : kAlignments)
    for (const std::uint32_t distance : distances()) {
      const Place p = placeFor(distance, alignment);
      all.push_back({p, fastestAt(p, kRounds)});
    }
  return all;
}

// The pair's highest and lowest places of the screening.
std::vector<Measured> extremesOf(const Pair& pair, std::vector<Measured> screened) {
  std::sort(screened.begin(), screened.end(),
            [&pair](const Measured& a, const Measured& b) { return pair.of(a.fastest) > pair.of(b.fastest); });
  const auto kept = static_cast<std::ptrdiff_t>(kConfirmedPlaces);
  if (screened.size() > 2 * kConfirmedPlaces) screened.erase(screened.begin() + kept, screened.end() - kept);
  return screened;
}

void reportConfirmed(benchmark::State& state, const Pair& pair, const std::vector<Measured>& screened) {
  double worst = 0, best = 1e300;
  Place worstPlace{};
  for (const Measured& extreme : extremesOf(pair, screened)) {
    const double ratio = pair.of(fastestAt(extreme.place, kConfirmingRounds));
    if (ratio > worst) worst = ratio, worstPlace = extreme.place;
    best = std::min(best, ratio);
  }
  const std::string n(pair.name);
  state.counters[n + "_worst"] = worst;
  state.counters[n + "_best"] = best;
  state.counters[n + "_worst_at"] = worstPlace.distance;
  state.counters[n + "_worst_align"] = worstPlace.alignment;
}

void sweep(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<Measured> screened = screenAllPlaces();
    for (const Pair& pair : kPairs) reportConfirmed(state, pair, screened);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("64x64_offset_sweep", sweep)->Iterations(1)->Repetitions(1);
  return pixmura::bench::runWithPeerRatios(argc, argv);
}
