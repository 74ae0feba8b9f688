// Accepting or refusing pictures whose headers claim far more than their data
// holds: each of the fuzzer's findings, and the largest of each kind that the
// default budget still decodes. Every one should take well under a second.
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "tools/hostile_pictures/hostile_pictures.hpp"

namespace {

using pixmura::hostile::Bytes;
using pixmura::hostile::HostilePicture;

void decodeOrRefuse(benchmark::State& state, const Bytes& file) {
  std::int64_t refusals = 0;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(pixmura::platform::decodePicture(file));
    } catch (const pixmura::platform::AutomationError&) {
      ++refusals;
    }
  }
  state.counters["refused"] = static_cast<double>(refusals) / static_cast<double>(state.iterations());
  state.counters["file_bytes"] = static_cast<double>(file.size());
}

std::vector<HostilePicture> atTheBudget() {
  using namespace pixmura::hostile;
  return {
      {"BmpRle8EndOfBitmapOnly8000", rleBmp(8000, 8000, 8, {0, 1})},
      {"GifScreen8000TinyFrame", gifOnScreen(8000, 8000, 0, 0, 1, 1)},
      {"PngOneColour7000", oneColourPng(7000, 7000)},
      {"JpegBaselineGrey7000", greyJpeg(7000, 7000, 1, false)},
      // The most scans the work budget lets through.
      {"JpegProgressiveGrey4000RepeatedScans", withFirstScanRepeated(greyJpeg(4000, 4000, 1, true), 26)},
  };
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<HostilePicture> pictures = pixmura::hostile::hostilePictures();
  for (HostilePicture& picture : atTheBudget()) pictures.push_back(std::move(picture));
  for (const HostilePicture& picture : pictures)
    benchmark::RegisterBenchmark(picture.name.c_str(), decodeOrRefuse, picture.file)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
