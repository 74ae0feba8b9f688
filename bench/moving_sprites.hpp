#pragma once
// The frame scene the frame benchmarks share: N sprites of one size moving over
// a 1920 x 1080 target from the same start for every contender, each a disc of
// one colour on a transparent square.
#include <cmath>
#include <cstdint>
#include <vector>

#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::bench {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;

struct Mover {
  std::int32_t x, y, dx, dy;

  // One step, bouncing off the target's edges.
  void step(std::int32_t size) {
    x += dx;
    y += dy;
    if (x < 0 || x > kWidth - size) dx = -dx, x += 2 * dx;
    if (y < 0 || y > kHeight - size) dy = -dy, y += 2 * dy;
  }
};

inline std::vector<Mover> moversFor(std::int32_t count, std::int32_t size) {
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  std::vector<Mover> movers;
  for (std::int32_t i = 0; i < count; ++i)
    movers.push_back({static_cast<std::int32_t>(next() % (kWidth - size)),
                      static_cast<std::int32_t>(next() % (kHeight - size)),
                      static_cast<std::int32_t>(next() % 7) - 3, static_cast<std::int32_t>(next() % 7) - 3});
  return movers;
}

inline platform::ColorRef discColour(std::uint32_t seed) {
  return platform::rgb(static_cast<std::uint8_t>(seed * 37), static_cast<std::uint8_t>(seed * 91),
                       static_cast<std::uint8_t>(200));
}

inline bool insideDisc(std::int32_t size, std::int32_t x, std::int32_t y) {
  const float r = static_cast<float>(size) / 2.0f;
  return std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) < r;
}

// A sprite as the control takes it: the disc on black, and its mask (black
// under the disc, white around it).
struct DiscPixels {
  std::vector<platform::PixelWord> picture, mask;
};

inline DiscPixels discPixels(std::int32_t size, std::uint32_t seed) {
  DiscPixels disc{std::vector<platform::PixelWord>(static_cast<std::size_t>(size * size)), {}};
  disc.mask.resize(disc.picture.size());
  const platform::PixelWord colour = platform::pixelWordOf(discColour(seed));
  for (std::int32_t y = 0; y < size; ++y)
    for (std::int32_t x = 0; x < size; ++x) {
      const bool inside = insideDisc(size, x, y);
      const auto i = static_cast<std::size_t>(y * size + x);
      disc.picture[i] = inside ? colour : platform::pixelWordOf(platform::kBlack);
      disc.mask[i] = platform::pixelWordOf(inside ? platform::kBlack : platform::kWhite);
    }
  return disc;
}

}  // namespace pixmura::bench
