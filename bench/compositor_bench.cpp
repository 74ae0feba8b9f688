// Frames of N moving 64 x 64 sprites over a 1920 x 1080 target, every sprite
// shown once per frame, in number order and in time order, beside SDL2 doing
// the same work: each sprite's saved background put back, the new one saved,
// and the sprite blitted with a colour key.
// fps is frames per second. blt_share is the part of a frame spent in block
// transfers: the same frames are timed once more on a target whose device
// context names nothing, so every transfer returns at once, and the difference
// is the transfers' time. Number order lifts and redraws overlapping sprites, so
// its cost grows with the crowd; beside it, frame by frame, a plain form of the
// same lifting over the same pictures with a scan of every number measures what
// the control adds around the transfers it must make, at each size and in how
// it grows from 1000 to 3000 sprites. Time order is also timed taking turns
// with SDL2 frame by frame, which the machine's swings cannot tilt.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/moving_sprites.hpp"
#include "bench/peer_ratios.hpp"
#include "bench/side_by_side.hpp"

#include "platform/pictures/posix/picture_content.hpp"
#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/automation/name_order.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/raster/block_transfer.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace {

using namespace pixmura;

using bench::kHeight;
using bench::kWidth;
using bench::Mover;
using bench::moversFor;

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
  bench::DiscPixels disc = bench::discPixels(size, seed);
  return {platform::makePicture(size, size, std::move(disc.picture)),
          platform::makePicture(size, size, std::move(disc.mask))};
}

struct Scene {
  std::shared_ptr<BenchForm> form = std::make_shared<BenchForm>();
  PixmuraControl control;
  std::int32_t size;
  std::vector<Mover> movers;

  Scene(std::int32_t count, std::int32_t spriteSize, OrderConstants order)
      : size(spriteSize), movers(moversFor(count, spriteSize)) {
    control.UserControl_Initialize();
    control.UserControl_InitProperties();
    control.SetNewObject(form);
    control.SpriteOrder(order);
    for (std::int32_t i = 0; i < count; ++i) {
      const auto [picture, mask] = discSprite(size, static_cast<std::uint32_t>(i));
      control.TransferSprite(static_cast<std::int16_t>(i), picture, mask);
    }
    frame();
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      m.step(size);
      control.ShowSprite(static_cast<std::int16_t>(i), m.x, m.y);
    }
  }

  double secondsPerFrame(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  }
};

void MovingSprites(benchmark::State& state, std::int32_t count, std::int32_t size, OrderConstants order) {
  Scene scene(count, size, order);

  const int probeFrames = count >= 1000 ? 3 : 20;
  const double withTransfers = scene.secondsPerFrame(probeFrames);
  scene.form->detached = true;
  const double withoutTransfers = scene.secondsPerFrame(probeFrames);
  scene.form->detached = false;

  for (auto _ : state) scene.frame();

  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["blt_share"] = withTransfers > 0 ? 1.0 - withoutTransfers / withTransfers : 0.0;
}

// The same frames in SDL2: software surfaces, a colour key for the
// transparent black, and one saved background per sprite.
struct SdlScene {
  struct Sprite {
    SDL_Surface* picture;
    SDL_Surface* saved;
    bool placed = false;
    SDL_Rect at{};
  };
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  std::int32_t size;
  std::vector<Mover> movers;
  std::vector<Sprite> sprites;
  bool drawsSprites = true;  // false leaves the saves and restores alone

  SdlScene(std::int32_t count, std::int32_t spriteSize) : size(spriteSize), movers(moversFor(count, spriteSize)) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 80, 120));
    for (std::int32_t i = 0; i < count; ++i) {
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_XRGB8888);
      const auto disc = bench::discColour(static_cast<std::uint32_t>(i));
      const auto colour = SDL_MapRGB(picture->format, platform::redOf(disc), platform::greenOf(disc),
                                     platform::blueOf(disc));
      for (std::int32_t y = 0; y < size; ++y)
        for (std::int32_t x = 0; x < size; ++x)
          static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] =
              bench::insideDisc(size, x, y) ? colour : 0;
      SDL_SetColorKey(picture, SDL_TRUE, 0);
      SDL_Surface* saved = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_XRGB8888);
      SDL_SetSurfaceBlendMode(saved, SDL_BLENDMODE_NONE);
      sprites.push_back({picture, saved});
    }
    SDL_SetSurfaceBlendMode(screen, SDL_BLENDMODE_NONE);
    frame();
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      m.step(size);
      Sprite& s = sprites[i];
      if (s.placed) {
        SDL_Rect back = s.at;
        SDL_BlitSurface(s.saved, nullptr, screen, &back);
      }
      s.at = {m.x, m.y, size, size};
      SDL_Rect source = s.at;
      SDL_BlitSurface(screen, &source, s.saved, nullptr);
      SDL_Rect to = s.at;
      if (drawsSprites) SDL_BlitSurface(s.picture, nullptr, screen, &to);
      s.placed = true;
    }
  }
};

void SdlMovingSprites(benchmark::State& state, std::int32_t count, std::int32_t size) {
  SdlScene scene(count, size);
  for (auto _ : state) scene.frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Number order written plainly over the same shared pictures: each sprite
// shown takes off every shown lower-numbered sprite over its new place (a scan
// of every number), moves, and draws those again over itself, highest first.
// It checks that it draws what the control draws before it is timed.
struct PlainNumberOrder {
  struct Sprite {
    platform::Surface picture, mask, saved;
    std::int32_t x = 0, y = 0;
    bool shown = false;
  };
  platform::Surface screen{kWidth, kHeight, platform::rgb(40, 80, 120)};
  std::int32_t size;
  std::vector<Mover> movers;
  std::vector<std::unique_ptr<Sprite>> sprites;

  PlainNumberOrder(std::int32_t count, std::int32_t spriteSize)
      : size(spriteSize), movers(moversFor(count, spriteSize)) {
    for (std::int32_t i = 0; i < count; ++i) {
      const auto [picture, mask] = discSprite(size, static_cast<std::uint32_t>(i));
      auto& s = *sprites.emplace_back(std::make_unique<Sprite>());
      s.picture.assign(picture);
      s.mask.assign(mask);
      s.saved.resize(size, size, platform::kBlack);
    }
    frame();
  }

  bool overlaps(const Sprite& s, std::int32_t x, std::int32_t y) const {
    return s.shown && !(s.x >= x + size || s.x + size <= x || s.y >= y + size || s.y + size <= y);
  }
  void putBack(const Sprite& s) {
    platform::bitBlt(screen.hDC(), s.x, s.y, size, size, s.saved.hDC(), 0, 0, platform::RasterOp::SrcCopy);
  }
  void draw(Sprite& s) {
    platform::bitBlt(s.saved.hDC(), 0, 0, size, size, screen.hDC(), s.x, s.y, platform::RasterOp::SrcCopy);
    platform::maskedBlt(screen.hDC(), s.x, s.y, size, size, s.mask.hDC(), s.picture.hDC());
  }

  void show(std::size_t n, std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < n; ++i)
      if (overlaps(*sprites[i], x, y)) putBack(*sprites[i]);
    Sprite& s = *sprites[n];
    if (s.shown) putBack(s);
    s.x = x, s.y = y;
    draw(s);
    for (std::size_t i = n; i-- > 0;)
      if (overlaps(*sprites[i], x, y)) draw(*sprites[i]);
    s.shown = true;
  }

  void frame() {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      movers[i].step(size);
      show(i, movers[i].x, movers[i].y);
    }
  }
};

bool sameScreens(const platform::Surface& a, const platform::Surface& b) {
  for (std::int32_t y = 0; y < kHeight; ++y)
    if (!std::equal(a.pixels().row(y), a.pixels().row(y) + kWidth, b.pixels().row(y))) return false;
  return true;
}

// The control's number order and the plain one take turns every frame; the
// iteration time is the control's, the ratio the control's over the plain one's.
// A third turn runs the control's frame on a target that takes no transfers:
// transfers_ratio is the time the control's transfers take over the plain one's
// frame. The plain one makes the same transfers through the same calls, so no
// frame that makes them comes below that.
void NumberOrderBesidePlain(benchmark::State& state, std::int32_t count, std::int32_t size) {
  PlainNumberOrder plain(count, size);
  Scene control(count, size, ocOrderByNumber);
  if (!sameScreens(std::as_const(control.form->surface), std::as_const(plain.screen)))
    return state.SkipWithError("the plain number order draws other pixels than the control");
  Scene withoutTransfers(count, size, ocOrderByNumber);
  withoutTransfers.form->detached = true;
  const std::vector<double> t = pixmura::bench::inTurns(
      state, {[&] { control.frame(); }, [&] { plain.frame(); }, [&] { withoutTransfers.frame(); }});
  state.counters["ratio"] = t[0] / t[1];
  state.counters["transfers_ratio"] = (t[0] - t[2]) / t[1];
}

// How much more a frame of number order costs with more sprites, over how much
// more the plain form's costs: the four frames take turns, so that all see the
// same machine. The iteration time is the control's two frames.
void NumberOrderGrowthBesidePlain(benchmark::State& state, std::int32_t few, std::int32_t many,
                                  std::int32_t size) {
  PlainNumberOrder plainFew(few, size), plainMany(many, size);
  Scene controlFew(few, size, ocOrderByNumber), controlMany(many, size, ocOrderByNumber);
  double oursFew = 0, oursMany = 0, plainFewTotal = 0, plainManyTotal = 0;
  for (auto _ : state) {
    const double a = pixmura::bench::secondsOf([&] { controlFew.frame(); });
    plainFewTotal += pixmura::bench::secondsOf([&] { plainFew.frame(); });
    const double b = pixmura::bench::secondsOf([&] { controlMany.frame(); });
    plainManyTotal += pixmura::bench::secondsOf([&] { plainMany.frame(); });
    oursFew += a;
    oursMany += b;
    state.SetIterationTime(a + b);
  }
  state.counters["ours_growth"] = oursMany / oursFew;
  state.counters["plain_growth"] = plainManyTotal / plainFewTotal;
  state.counters["ratio"] = (oursMany / oursFew) / (plainManyTotal / plainFewTotal);
}

// Time order and SDL2 take turns every frame, so that both see the same
// machine; the ratio is the control's time over SDL2's. A third turn runs SDL2's
// frame with its saves and restores alone: saves_and_restores_ratio is that over
// SDL2's whole frame, what a frame that moves those blocks as fast as SDL2 does
// takes before it draws a single sprite.
void TimeOrderBesideSdl(benchmark::State& state, std::int32_t count, std::int32_t size) {
  SdlScene sdl(count, size), savesAndRestores(count, size);
  savesAndRestores.drawsSprites = false;
  Scene control(count, size, ocOrderByTime);
  const std::vector<double> t = pixmura::bench::inTurns(
      state, {[&] { control.frame(); }, [&] { sdl.frame(); }, [&] { savesAndRestores.frame(); }});
  state.counters["ratio"] = t[0] / t[1];
  state.counters["saves_and_restores_ratio"] = t[2] / t[1];
}

void registerAll() {
  constexpr std::int32_t kSize = 64;
  for (const std::int32_t count : {100, 1000, 3000}) {
    const std::string group = "frame_" + std::to_string(count) + "_sprites/";
    benchmark::RegisterBenchmark((group + "SDL2").c_str(), SdlMovingSprites, count, kSize)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((group + "pixmura_time_order").c_str(), MovingSprites, count, kSize,
                                 ocOrderByTime)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((group + "pixmura_time_order_beside_SDL2").c_str(), TimeOrderBesideSdl, count, kSize)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((group + "pixmura_number_order").c_str(), MovingSprites, count, kSize,
                                 ocOrderByNumber)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((group + "pixmura_number_order_beside_plain").c_str(), NumberOrderBesidePlain, count,
                                 kSize)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("frame_growth_1000_to_3000_sprites/pixmura_number_order_beside_plain",
                               NumberOrderGrowthBesidePlain, 1000, 3000, kSize)
      ->MinTime(2.0)  // a few turns of half a second each
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  return pixmura::bench::runWithPeerRatios(argc, argv);
}
