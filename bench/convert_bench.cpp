// Converting a 4096 x 4096 picture into a sprite and a mask, alone and side by
// side with ImageMagick making the same two files (transparent colour to black;
// white where transparent, black elsewhere) from the same source in the same run.
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/side_by_side.hpp"
#include "core/convert/sprite_converter.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace {

namespace fs = std::filesystem;
using pixmura::platform::PixelWord;

constexpr std::int32_t kSide = 4096;
constexpr std::int32_t kWhite = 0xFFFFFF;

struct BenchFiles {
  fs::path dir;
  std::string source, sprite, mask, imSprite, imMask;

  BenchFiles() {
    std::string pattern = (fs::temp_directory_path() / "pixmura-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    source = (dir / "source.bmp").string();
    sprite = (dir / "sprite.bmp").string();
    mask = (dir / "sprite.msk").string();
    imSprite = (dir / "im-sprite.bmp").string();
    imMask = (dir / "im-mask.bmp").string();
    writeSource();
    // A file written just now is read again for the mask, since its times could not
    // show a change yet; a source is usually older than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ~BenchFiles() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // About a quarter of the pixels white, the rest varied colours.
  void writeSource() const {
    std::vector<PixelWord> pixels(static_cast<std::size_t>(kSide) * kSide);
    std::uint32_t state = 12345;
    for (auto& p : pixels) {
      state = state * 1664525u + 1013904223u;
      p = (state >> 30) == 0 ? 0xFFFFFFu : (state >> 8) & 0xFEFEFEu;
    }
    pixmura::platform::saveBmp({pixels.data(), kSide, kSide, kSide}, source);
  }
};

BenchFiles& files() {
  static BenchFiles instance;
  return instance;
}

void convertOnce(pixmura::platform::Surface& work) {
  std::int32_t transparent = kWhite;
  pixmura::convert::ConvertToSprite(work, {files().source, files().sprite, files().mask},
                                    transparent, false, [](std::uint8_t pct) {
                                      benchmark::DoNotOptimize(pct);
                                    });
}

// Debian's ImageMagick by its path: whatever "convert" comes first in PATH may be
// another program. Empty when it is missing or answers as something else.
std::string imageMagickConvert() {
  const std::string path = "/usr/bin/convert";
  FILE* version = ::popen((path + " -version 2>/dev/null").c_str(), "r");
  if (version == nullptr) return {};
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, version) != nullptr;
  ::pclose(version);
  return read && std::string_view(line).starts_with("Version: ImageMagick") ? path : std::string();
}

// One ImageMagick run reads the source once and writes both files as 24-bit BMPs.
void imageMagickOnce(const std::string& convert) {
  const BenchFiles& f = files();
  const std::string command = convert + " '" + f.source + "' \\( +clone -fill black -opaque '#FFFFFF'" +
                              " -type TrueColor -write 'BMP3:" + f.imSprite + "' +delete \\)" +
                              " -fill black +opaque '#FFFFFF' -type TrueColor 'BMP3:" + f.imMask +
                              "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ImageMagick failed: " + command);
}

bool samePixels(const std::string& a, const std::string& b) {
  const auto pa = pixmura::platform::LoadPicture(a), pb = pixmura::platform::LoadPicture(b);
  if (pa->width() != pb->width() || pa->height() != pb->height()) return false;
  for (std::int32_t y = 0; y < pa->height(); ++y)
    for (std::int32_t x = 0; x < pa->width(); ++x)
      if (pixelsOf(*pa).row(y)[x] != pixelsOf(*pb).row(y)[x]) return false;
  return true;
}

void BM_ConvertToSprite4096(benchmark::State& state) {
  files();
  pixmura::platform::Surface work;
  for (auto _ : state) state.SetIterationTime(pixmura::bench::secondsOf([&] { convertOnce(work); }));
  state.SetItemsProcessed(state.iterations() * 2 * kSide * kSide);  // pixels, both passes
}
BENCHMARK(BM_ConvertToSprite4096)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ConvertVsImageMagick4096(benchmark::State& state) {
  const std::string convert = imageMagickConvert();
  if (convert.empty()) {
    state.SkipWithError("ImageMagick's convert is not installed at /usr/bin/convert (scripts/setup.sh)");
    return;
  }
  files();
  pixmura::platform::Surface work;
  pixmura::bench::sideBySide(state, [&] { convertOnce(work); }, [&] { imageMagickOnce(convert); });
  state.counters["same_outputs"] =
      samePixels(files().sprite, files().imSprite) && samePixels(files().mask, files().imMask);
}
BENCHMARK(BM_ConvertVsImageMagick4096)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
