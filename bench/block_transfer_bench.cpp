// Block transfers of 1 x 1, 64 x 64 and 256 x 256 pixels into a 1920 x 1080
// surface at one place (cache-hot), beside a plain memcpy of the same rows (as
// fast as moving those pixels can be), SDL2's blit without blending and
// pixman's SRC composite of the same block; 1 x 1 shows the fixed cost of a
// call. SDL2 and pixman have no AND or XOR of pixels, so those rows compare
// with memcpy and our own SRCCOPY. Runs affect each other's caches:
// --benchmark_repetitions=15 gives steadier figures (the ratios use medians).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "bench/peer_ratios.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace {

using pixmura::platform::bitBlt;
using pixmura::platform::PixelView;
using pixmura::platform::Surface;

constexpr std::int32_t kScreenWidth = 1920;
constexpr std::int32_t kScreenHeight = 1080;
constexpr std::int32_t kAt = 100;  // where every block lands on the screen
constexpr std::int32_t kSizes[] = {1, 64, 256};

struct NamedRop {
  const char* name;
  pixmura::platform::RasterOp rop;
};
constexpr NamedRop kRops[] = {{"SRCCOPY", pixmura::platform::RasterOp::SrcCopy},
                              {"SRCAND", pixmura::platform::RasterOp::SrcAnd},
                              {"SRCINVERT", pixmura::platform::RasterOp::SrcInvert}};

struct Surfaces {
  Surface screen{kScreenWidth, kScreenHeight, 0x00808080};
  Surface block{256, 256};

  Surfaces() {
    const PixelView v = block.pixels();
    for (std::int32_t y = 0; y < v.height; ++y)
      for (std::int32_t x = 0; x < v.width; ++x)
        v.row(y)[x] = static_cast<std::uint32_t>(x * 0x010203 + y * 0x030201) & 0x00FFFFFFu;
  }
};

Surfaces& surfaces() {
  static Surfaces instance;
  return instance;
}

void setBytes(benchmark::State& state, std::int32_t size) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size * size * 4);
}

void memcpyRows(benchmark::State& state, std::int32_t size) {
  const PixelView to = surfaces().screen.pixels();
  const PixelView from = surfaces().block.pixels();
  for (auto _ : state) {
    for (std::int32_t r = 0; r < size; ++r)
      std::memcpy(to.row(kAt + r) + kAt, from.row(r), static_cast<std::size_t>(size) * 4);
    benchmark::ClobberMemory();
  }
  setBytes(state, size);
}

void blockTransfer(benchmark::State& state, std::int32_t size, pixmura::platform::RasterOp rop) {
  const auto to = surfaces().screen.hDC();
  const auto from = surfaces().block.hDC();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bitBlt(to, kAt, kAt, size, size, from, 0, 0, rop));
    benchmark::ClobberMemory();
  }
  setBytes(state, size);
}

// One pixel to the right within the screen itself: every row overlaps its own
// source, so the rows run right to left.
void shiftWithinScreen(benchmark::State& state, std::int32_t size, pixmura::platform::RasterOp rop) {
  const auto screen = surfaces().screen.hDC();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bitBlt(screen, kAt + 1, kAt, size, size, screen, kAt, kAt, rop));
    benchmark::ClobberMemory();
  }
  setBytes(state, size);
}

// The same two pictures as SDL2 and pixman images over the surfaces' own pixels.
struct Peers {
  SDL_Surface* sdlScreen;
  SDL_Surface* sdlBlock;
  pixman_image_t* pixmanScreen;
  pixman_image_t* pixmanBlock;

  Peers() {
    const PixelView screen = surfaces().screen.pixels();
    const PixelView block = surfaces().block.pixels();
    sdlScreen = SDL_CreateRGBSurfaceWithFormatFrom(screen.row(0), screen.width, screen.height, 32,
                                                   screen.stride * 4, SDL_PIXELFORMAT_XRGB8888);
    sdlBlock = SDL_CreateRGBSurfaceWithFormatFrom(block.row(0), block.width, block.height, 32,
                                                  block.stride * 4, SDL_PIXELFORMAT_XRGB8888);
    SDL_SetSurfaceBlendMode(sdlBlock, SDL_BLENDMODE_NONE);
    pixmanScreen = pixman_image_create_bits(PIXMAN_x8r8g8b8, screen.width, screen.height,
                                            screen.row(0), screen.stride * 4);
    pixmanBlock = pixman_image_create_bits(PIXMAN_x8r8g8b8, block.width, block.height, block.row(0),
                                           block.stride * 4);
  }
};

Peers& peers() {
  static Peers instance;
  return instance;
}

void sdlBlit(benchmark::State& state, std::int32_t size) {
  SDL_Rect from{0, 0, size, size};
  for (auto _ : state) {
    SDL_Rect to{kAt, kAt, size, size};
    benchmark::DoNotOptimize(SDL_BlitSurface(peers().sdlBlock, &from, peers().sdlScreen, &to));
    benchmark::ClobberMemory();
  }
  setBytes(state, size);
}

void pixmanComposite(benchmark::State& state, std::int32_t size) {
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, peers().pixmanBlock, nullptr, peers().pixmanScreen, 0, 0,
                             0, 0, kAt, kAt, size, size);
    benchmark::ClobberMemory();
  }
  setBytes(state, size);
}

void registerAll() {
  for (const std::int32_t size : kSizes) {
    const std::string group = std::to_string(size) + "x" + std::to_string(size) + "/";
    benchmark::RegisterBenchmark((group + "memcpy_rows").c_str(), memcpyRows, size);
    benchmark::RegisterBenchmark((group + "SDL2_blit").c_str(), sdlBlit, size);
    benchmark::RegisterBenchmark((group + "pixman_SRC").c_str(), pixmanComposite, size);
    for (const NamedRop& r : kRops)
      benchmark::RegisterBenchmark((group + "pixmura_bitBlt_" + r.name).c_str(), blockTransfer, size, r.rop);
    for (const NamedRop& r : kRops)
      benchmark::RegisterBenchmark((group + "pixmura_same_context_" + r.name).c_str(), shiftWithinScreen,
                                   size, r.rop);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return pixmura::bench::runWithPeerRatios(argc, argv);
}
