// Frames of N moving 64 x 64 sprites over a 1920 x 1080 form in time order,
// on Windows: the control, drawing through GDI, beside a plain GDI program doing
// the same work with BitBlt alone: each sprite's saved background put back, the
// new one saved, and the sprite drawn with its mask (SRCAND) and its picture
// (SRCINVERT). Both first draw the same frames and must hold the same pixels;
// then they take turns, a batch of frames each, and the median of the batches'
// ratios (the control's time over the plain program's) is printed.
//   frame_bench [--sprites N]... [--batches N]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/moving_sprites.hpp"
#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/automation/name_order.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace {

using namespace pixmura;
using bench::kHeight;
using bench::kWidth;

constexpr std::int32_t kSize = 64;
constexpr platform::ColorRef kBackground = platform::rgb(40, 80, 120);

// A form whose "hDC" is its surface's, a memory DC with a DIB section.
class BenchForm final : public platform::Dispatch {
 public:
  platform::Surface surface{kWidth, kHeight, kBackground};

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    if (platform::namesEqual(name, "hDC")) return 1;
    return std::nullopt;
  }
  platform::Variant Invoke(platform::DispId, platform::InvokeKind, std::span<platform::Variant>) override {
    return platform::Variant::Long(platform::valueOf(surface.hDC()));
  }
};

platform::PictureRef pictureOf(const std::vector<platform::PixelWord>& pixels) {
  return platform::pictureOfPixels(platform::ConstPixelView(pixels.data(), kSize, kSize, kSize));
}

struct ControlScene {
  std::shared_ptr<BenchForm> form = std::make_shared<BenchForm>();
  PixmuraControl control;
  std::vector<bench::Mover> movers;

  explicit ControlScene(std::int32_t count) : movers(bench::moversFor(count, kSize)) {
    control.UserControl_Initialize();
    control.UserControl_InitProperties();
    control.SetNewObject(form);
    control.SpriteOrder(ocOrderByTime);
    for (std::int32_t i = 0; i < count; ++i) {
      const bench::DiscPixels disc = bench::discPixels(kSize, static_cast<std::uint32_t>(i));
      control.TransferSprite(static_cast<std::int16_t>(i), pictureOf(disc.picture), pictureOf(disc.mask));
    }
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      movers[i].step(kSize);
      control.ShowSprite(static_cast<std::int16_t>(i), movers[i].x, movers[i].y);
    }
  }

  const platform::PixelWord* row(std::int32_t y) { return form->surface.pixels().row(y); }
};

// A memory DC with a 32-bit top-down DIB section of its own.
class GdiSurface {
 public:
  GdiSurface(std::int32_t width, std::int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc_ || !bitmap_) std::abort();
    original_ = SelectObject(dc_, bitmap_);
    pixels_ = static_cast<platform::PixelWord*>(bits);
    width_ = width;
  }
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;
  ~GdiSurface() {
    SelectObject(dc_, original_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }

  HDC dc() const { return dc_; }
  platform::PixelWord* row(std::int32_t y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * width_; }

 private:
  HDC dc_ = CreateCompatibleDC(nullptr);
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ original_ = nullptr;
  platform::PixelWord* pixels_ = nullptr;
  std::int32_t width_ = 0;
};

void fill(const GdiSurface& surface, std::int32_t width, std::int32_t height, platform::PixelWord word) {
  for (std::int32_t y = 0; y < height; ++y) std::fill_n(surface.row(y), width, word);
}

struct PlainGdiScene {
  struct Sprite {
    GdiSurface picture{kSize, kSize}, mask{kSize, kSize}, saved{kSize, kSize};
    bool placed = false;
    std::int32_t x = 0, y = 0;
  };
  GdiSurface screen{kWidth, kHeight};
  std::vector<bench::Mover> movers;
  std::vector<std::unique_ptr<Sprite>> sprites;

  explicit PlainGdiScene(std::int32_t count) : movers(bench::moversFor(count, kSize)) {
    fill(screen, kWidth, kHeight, platform::pixelWordOf(kBackground));
    for (std::int32_t i = 0; i < count; ++i) {
      const bench::DiscPixels disc = bench::discPixels(kSize, static_cast<std::uint32_t>(i));
      Sprite& s = *sprites.emplace_back(std::make_unique<Sprite>());
      for (std::int32_t y = 0; y < kSize; ++y) {
        std::copy_n(disc.picture.data() + y * kSize, kSize, s.picture.row(y));
        std::copy_n(disc.mask.data() + y * kSize, kSize, s.mask.row(y));
      }
    }
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      bench::Mover& m = movers[i];
      m.step(kSize);
      Sprite& s = *sprites[i];
      if (s.placed) BitBlt(screen.dc(), s.x, s.y, kSize, kSize, s.saved.dc(), 0, 0, SRCCOPY);
      s.x = m.x, s.y = m.y, s.placed = true;
      BitBlt(s.saved.dc(), 0, 0, kSize, kSize, screen.dc(), s.x, s.y, SRCCOPY);
      BitBlt(screen.dc(), s.x, s.y, kSize, kSize, s.mask.dc(), 0, 0, SRCAND);
      BitBlt(screen.dc(), s.x, s.y, kSize, kSize, s.picture.dc(), 0, 0, SRCINVERT);
    }
    GdiFlush();
  }

  const platform::PixelWord* row(std::int32_t y) { return screen.row(y); }
};

template <class A, class B>
bool sameScreens(A& a, B& b) {
  for (std::int32_t y = 0; y < kHeight; ++y)
    if (!std::equal(a.row(y), a.row(y) + kWidth, b.row(y))) return false;
  return true;
}

double secondsOf(const std::function<void()>& frame, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Batches of about a tenth of a second on a quiet machine; a warm-up batch of
// each is not counted. False when the two draw different pixels.
bool measure(std::int32_t count, int batches) {
  ControlScene control(count);
  PlainGdiScene plain(count);
  const int frames = std::max(1, 10000 / count);
  secondsOf([&] { control.frame(); }, frames);
  secondsOf([&] { plain.frame(); }, frames);
  if (!sameScreens(control, plain)) {
    std::printf("frame_%d_sprites: the plain GDI program draws other pixels than the control\n", count);
    return false;
  }
  std::vector<double> ours, theirs, ratios;
  for (int b = 0; b < batches; ++b) {
    ours.push_back(secondsOf([&] { control.frame(); }, frames) / frames);
    theirs.push_back(secondsOf([&] { plain.frame(); }, frames) / frames);
    ratios.push_back(ours.back() / theirs.back());
  }
  std::printf("frame_%d_sprites: control %.3f ms, plain GDI %.3f ms a frame (medians); ratio %.3f, median of %d:",
              count, 1000 * median(ours), 1000 * median(theirs), median(ratios), batches);
  for (const double ratio : ratios) std::printf(" %.3f", ratio);
  std::printf("\n");
  return true;
}

int usage() {
  std::fprintf(stderr, "usage: frame_bench [--sprites N]... [--batches N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int32_t> counts;
  int batches = 7;
  if (argc % 2 == 0) return usage();
  for (int i = 1; i < argc; i += 2) {
    const std::string_view option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--sprites" && value > 0 && value <= 32767)
      counts.push_back(value);
    else if (option == "--batches" && value > 0)
      batches = value;
    else
      return usage();
  }
  if (counts.empty()) counts = {100, 1000};
  if (FAILED(OleInitialize(nullptr))) return 1;
  bool same = true;
  for (const std::int32_t count : counts) same = measure(count, batches) && same;
  OleUninitialize();
  return same ? 0 : 1;
}
