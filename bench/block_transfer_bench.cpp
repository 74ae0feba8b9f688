// Block transfers of 64 x 64 and 256 x 256 pixels into a 1920 x 1080 surface, each
// beside a plain memcpy of the same rows, which is as fast as moving those pixels
// can be; 1 x 1 shows the fixed cost of a call. After the runs a table gives each
// transfer's time as a multiple of the memcpy. Runs affect each other's caches:
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true gives
// steadier figures (the table keeps the best repetition).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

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

std::string memcpyName(std::int32_t size) { return "memcpy_rows/" + std::to_string(size); }

// Prints as usual and keeps the best real time of each run for the final table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.str();
      const double time = run.GetAdjustedRealTime();
      const auto found = times_.find(name);
      if (found == times_.end() || time < found->second) times_[name] = time;
    }
  }

  void printRatios() const {
    std::printf("\n%-36s %14s %14s %8s\n", "transfer", "time", "memcpy rows", "ratio");
    for (const auto& [name, time] : times_) {
      const std::string size = name.substr(name.rfind('/') + 1);
      const auto base = times_.find(memcpyName(std::stoi(size)));
      if (name.rfind("memcpy", 0) == 0 || base == times_.end()) continue;
      std::printf("%-36s %14.1f %14.1f %8.2f\n", name.c_str(), time, base->second,
                  time / base->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

void registerAll() {
  for (const std::int32_t size : kSizes) {
    benchmark::RegisterBenchmark(memcpyName(size).c_str(), memcpyRows, size);
    for (const NamedRop& r : kRops) {
      const std::string tail = std::string(r.name) + "/" + std::to_string(size);
      benchmark::RegisterBenchmark(("bitBlt/" + tail).c_str(), blockTransfer, size, r.rop);
      benchmark::RegisterBenchmark(("bitBlt_same_context/" + tail).c_str(), shiftWithinScreen,
                                   size, r.rop);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
