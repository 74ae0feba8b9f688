// Frames of N moving sprites (32 x 32 and 64 x 64) over a 1920 x 1080 target,
// every sprite shown once per frame, in number order and in time order.
// fps is frames per second. blt_share is the part of a frame spent in block
// transfers: the same frames are timed once more on a target whose device
// context names nothing, so every transfer returns at once, and the difference
// is the transfers' time. Number order lifts and redraws overlapping sprites, so
// its cost grows with the crowd.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pictures/portable/picture_content.hpp"
#include "control/pixmura_control.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/automation/names.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace {

using namespace pixmura;

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

// A form whose "hDC" is its surface's, or a handle that names nothing.
class BenchForm final : public platform::Dispatch {
 public:
  platform::Surface surface{kWidth, kHeight, platform::rgb(40, 80, 120)};
  bool detached = false;

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    if (platform::namesEqual(name, "hDC")) return 1;
    return std::nullopt;
  }
  platform::Variant Invoke(platform::DispId, platform::InvokeKind, std::span<platform::Variant>) override {
    return platform::Variant::Long(detached ? 0 : platform::valueOf(surface.hDC()));
  }
};

// A disc of one colour on a transparent square.
std::pair<platform::PictureRef, platform::PictureRef> discSprite(std::int32_t size, std::uint32_t seed) {
  std::vector<platform::PixelWord> picture(static_cast<std::size_t>(size * size));
  std::vector<platform::PixelWord> mask(picture.size());
  const auto colour = platform::rgb(static_cast<std::uint8_t>(seed * 37), static_cast<std::uint8_t>(seed * 91),
                                    static_cast<std::uint8_t>(200));
  const float r = static_cast<float>(size) / 2.0f;
  for (std::int32_t y = 0; y < size; ++y)
    for (std::int32_t x = 0; x < size; ++x) {
      const bool inside = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) < r;
      const auto i = static_cast<std::size_t>(y * size + x);
      picture[i] = platform::pixelWordOf(inside ? colour : platform::kBlack);
      mask[i] = platform::pixelWordOf(inside ? platform::kBlack : platform::kWhite);
    }
  return {platform::makePicture(size, size, std::move(picture)),
          platform::makePicture(size, size, std::move(mask))};
}

struct Scene {
  std::shared_ptr<BenchForm> form = std::make_shared<BenchForm>();
  PixmuraControl control;
  std::int32_t size;
  struct Mover {
    std::int32_t x, y, dx, dy;
  };
  std::vector<Mover> movers;

  Scene(std::int32_t count, std::int32_t spriteSize, OrderConstants order) : size(spriteSize) {
    control.UserControl_Initialize();
    control.UserControl_InitProperties();
    control.SetNewObject(form);
    control.SpriteOrder(order);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (std::int32_t i = 0; i < count; ++i) {
      const auto [picture, mask] = discSprite(size, static_cast<std::uint32_t>(i));
      control.TransferSprite(static_cast<std::int16_t>(i), picture, mask);
      movers.push_back({static_cast<std::int32_t>(next() % (kWidth - size)),
                        static_cast<std::int32_t>(next() % (kHeight - size)),
                        static_cast<std::int32_t>(next() % 7) - 3, static_cast<std::int32_t>(next() % 7) - 3});
    }
    frame();
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      m.x += m.dx;
      m.y += m.dy;
      if (m.x < 0 || m.x > kWidth - size) m.dx = -m.dx, m.x += 2 * m.dx;
      if (m.y < 0 || m.y > kHeight - size) m.dy = -m.dy, m.y += 2 * m.dy;
      control.ShowSprite(static_cast<std::int16_t>(i), m.x, m.y);
    }
  }

  double secondsPerFrame(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  }
};

void MovingSprites(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  const auto size = static_cast<std::int32_t>(state.range(1));
  const auto order = static_cast<OrderConstants>(state.range(2));
  Scene scene(count, size, order);

  const int probeFrames = count >= 1000 ? 3 : 20;
  const double withTransfers = scene.secondsPerFrame(probeFrames);
  scene.form->detached = true;
  const double withoutTransfers = scene.secondsPerFrame(probeFrames);
  scene.form->detached = false;

  for (auto _ : state) scene.frame();

  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["blt_share"] = withTransfers > 0 ? 1.0 - withoutTransfers / withTransfers : 0.0;
  state.SetLabel(order == ocOrderByNumber ? "number order" : "time order");
}

BENCHMARK(MovingSprites)
    ->ArgNames({"N", "size", "order"})
    ->ArgsProduct({{10, 100, 1000}, {32, 64}, {ocOrderByTime, ocOrderByNumber}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
