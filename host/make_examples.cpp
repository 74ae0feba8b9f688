// Writes the sample pictures of examples/: a background, two bitmaps, two sprites
// with their masks, and a picture for the converter. Run it with the folder to
// write to; the pictures are drawn from formulas, so every run gives the same files.
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>

#include "pixmura/platform/raster/surface_pictures.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/raster/surface.hpp"

namespace {

using pixmura::platform::ColorRef;
using pixmura::platform::rgb;

using Painter = std::function<ColorRef(int x, int y)>;

void write(const std::string& folder, const std::string& name, int width, int height,
           const Painter& paint) {
  pixmura::platform::Surface picture(width, height);
  const auto view = picture.pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) view.row(y)[x] = pixmura::platform::pixelWordOf(paint(x, y));
  pixmura::platform::SavePicture(picture, folder + "/" + name);
  std::cout << "wrote " << folder << "/" << name << '\n';
}

std::uint8_t mix(int a, int b, double t) {
  return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Sky fading to the horizon over a checkered meadow.
ColorRef background(int x, int y) {
  constexpr int horizon = 150;
  if (y < horizon) {
    const double t = y / static_cast<double>(horizon);
    return rgb(mix(40, 170, t), mix(90, 210, t), mix(190, 240, t));
  }
  const bool dark = ((x / 16) + ((y - horizon) / 10)) % 2 == 0;
  return dark ? rgb(60, 140, 60) : rgb(80, 170, 70);
}

// A framed tile with a diagonal stripe, in the given colours.
Painter tile(ColorRef face, ColorRef frame) {
  return [=](int x, int y) {
    if (x < 3 || y < 3 || x >= 45 || y >= 45) return frame;
    return ((x + y) / 6) % 2 == 0 ? face : rgb(255, 255, 255);
  };
}

bool inBall(int x, int y) {
  const double dx = x - 19.5, dy = y - 19.5;
  return dx * dx + dy * dy <= 19.0 * 19.0;
}

ColorRef ballShade(int x, int y) {
  const double d = std::hypot(x - 13.0, y - 13.0) / 34.0;
  return rgb(mix(255, 120, d), mix(220, 20, d), mix(60, 0, d));
}

bool inStar(int x, int y) {
  const double dx = x - 23.5, dy = y - 23.5;
  const double angle = std::atan2(dy, dx);
  const double radius = 14.0 + 9.0 * std::cos(5.0 * angle);
  return std::hypot(dx, dy) <= radius;
}

// A little ship on a white ground: white becomes transparent when converted.
ColorRef ship(int x, int y) {
  const bool hull = y >= 34 && y < 46 && x >= 8 + (y - 34) / 2 && x < 56 - (y - 34) / 2;
  const bool mast = x >= 30 && x < 33 && y >= 6 && y < 34;
  const bool sail = y >= 8 && y < 32 && x >= 34 && x < 34 + (y - 8);
  if (hull) return rgb(120, 60, 20);
  if (mast) return rgb(60, 40, 20);
  if (sail) return rgb(230, 60, 60);
  return rgb(255, 255, 255);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pixmura_make_examples FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const ColorRef white = rgb(255, 255, 255), black = rgb(0, 0, 0);
  try {
    write(folder, "background.bmp", 320, 200, background);
    write(folder, "red_tile.bmp", 48, 48, tile(rgb(200, 40, 40), rgb(90, 10, 10)));
    write(folder, "blue_tile.bmp", 48, 48, tile(rgb(40, 70, 200), rgb(10, 20, 90)));
    // A sprite picture is black where it is transparent; its mask is white there.
    write(folder, "ball.bmp", 40, 40, [&](int x, int y) { return inBall(x, y) ? ballShade(x, y) : black; });
    write(folder, "ball.msk", 40, 40, [&](int x, int y) { return inBall(x, y) ? black : white; });
    write(folder, "star.bmp", 48, 48,
          [&](int x, int y) { return inStar(x, y) ? rgb(250, 210, 40) : black; });
    write(folder, "star.msk", 48, 48, [&](int x, int y) { return inStar(x, y) ? black : white; });
    write(folder, "ship.bmp", 64, 48, ship);
  } catch (const pixmura::platform::AutomationError& e) {
    std::cerr << "pixmura_make_examples: error: " << e.Number() << ": " << e.Description() << '\n';
    return 1;
  }
  return 0;
}
