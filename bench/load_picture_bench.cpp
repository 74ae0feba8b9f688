// Loading a 4096 x 4096 24-bit BMP, side by side in the same run with SDL_LoadBMP
// and with reading the file's bytes, and LoadBitmap beside LoadPicture of the same
// file (bench/side_by_side.hpp: the counter "ratio" is our time over the peer's).
// --benchmark_repetitions=15 gives medians.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/side_by_side.hpp"
#include "pixmura/control/pixmura.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"

namespace {

namespace fs = std::filesystem;
using pixmura::platform::PixelWord;

// Times whole-file loads of one generated picture, which every benchmark here reads through
// source(). The first call to source() writes the file into a fresh temporary folder, and later
// calls only return its path. Each benchmark passes two argument-free callables to the local
// sideBySide, which makes sure the file exists before handing them on.
constexpr std::int32_t kSide = 4096;

struct SourceFile {
  fs::path dir;
  std::string path;

  SourceFile() {
    // mkdtemp overwrites the six X's in place, so the template must be a writable string;
    // afterwards it holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "pixmura-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    path = (dir / "source.bmp").string();
    std::vector<PixelWord> pixels(static_cast<std::size_t>(kSide) * kSide);
    // The fixed seed gives the same pixels on every run. The first step wraps modulo 2^32 to
    // 87628868, and dropping its low 8 bits gives the pixel 0x05391C.
    std::uint32_t state = 12345;
    for (auto& p : pixels) {
      state = state * 1664525u + 1013904223u;
      p = (state >> 8) & 0xFFFFFFu;
    }
    pixmura::platform::saveBmp({pixels.data(), kSide, kSide, kSide}, path);
  }
  ~SourceFile() {
    // With an error_code, a failed removal is not thrown out of the destructor, which would end
    // the program.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

const std::string& source() {
  static SourceFile instance;
  return instance.path;
}

void loadPicture() { benchmark::DoNotOptimize(pixmura::platform::LoadPicture(source())); }

void sdlLoadBmp() {
  SDL_Surface* surface = SDL_LoadBMP(source().c_str());
  if (surface == nullptr) throw std::runtime_error(SDL_GetError());
  benchmark::DoNotOptimize(surface->pixels);
  SDL_FreeSurface(surface);
}

// The bytes alone, into a buffer of their own: what any reader of the file pays.
void readFile() {
  const int fd = ::open(source().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open the source");
  const auto size = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
  // Plain new[] leaves the bytes uninitialised; std::make_unique would zero them first and add
  // that to the time measured.
  std::unique_ptr<std::byte[]> bytes(new std::byte[size]);
  std::size_t filled = 0;
  while (filled < size) {
    // pread may return fewer bytes than asked, so each pass resumes at filled. Its explicit offset
    // also makes rewinding after the lseek unnecessary.
    const ssize_t got = ::pread(fd, bytes.get() + filled, size - filled, static_cast<off_t>(filled));
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  benchmark::DoNotOptimize(bytes.get());
}

void sideBySide(benchmark::State& state, const std::function<void()>& ours,
                const std::function<void()>& peer) {
  // Without this call the first timed load would also pay for generating and writing the file.
  source();
  pixmura::bench::sideBySide(state, ours, peer);
}

void BM_LoadPictureVsSdlLoadBmp(benchmark::State& state) { sideBySide(state, loadPicture, sdlLoadBmp); }
BENCHMARK(BM_LoadPictureVsSdlLoadBmp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadPictureVsReadingTheFile(benchmark::State& state) { sideBySide(state, loadPicture, readFile); }
BENCHMARK(BM_LoadPictureVsReadingTheFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadBitmapVsLoadPicture(benchmark::State& state) {
  // Built outside the lambda, so its construction is not timed; every turn loads into number 1 of
  // the same object.
  pixmura::Pixmura control;
  sideBySide(state, [&] { control.LoadBitmap(1, source()); }, loadPicture);
}
BENCHMARK(BM_LoadBitmapVsLoadPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
