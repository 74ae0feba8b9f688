/*
 * Builds, edits and prints small colour grids, and carries them to and from pixel views. Grids
 * hold ColorRef values while views hold pixel words, so gridOf and fillView convert each pixel on
 * the way. gtest finds PrintTo by its name and argument type, so a failed comparison shows the
 * text made by describe.
 */
#include "tests/support/pixel_grid.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace pixmura::testing {

PixelGrid PixelGrid::filled(std::int32_t width, std::int32_t height, ColorRef color) {
  PixelGrid grid;
  grid.rows.assign(static_cast<std::size_t>(height), std::vector<ColorRef>(static_cast<std::size_t>(width), color));
  return grid;
}

PixelGrid& PixelGrid::fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           ColorRef color) {
  // Both ends are clipped, so x = -1 with w = 3 paints columns 0 and 1, and a width of zero or
  // less paints nothing.
  for (std::int32_t row = std::max(y, 0); row < std::min(y + h, height()); ++row)
    for (std::int32_t col = std::max(x, 0); col < std::min(x + w, width()); ++col)
      at(col, row) = color;
  return *this;
}

PixelGrid& PixelGrid::paste(const PixelGrid& other, std::int32_t x, std::int32_t y) {
  for (std::int32_t row = 0; row < other.height(); ++row)
    for (std::int32_t col = 0; col < other.width(); ++col) {
      const std::int32_t tx = x + col, ty = y + row;
      // A negative x or y drops the other grid's first columns or rows; the rest keep their
      // offset.
      if (tx >= 0 && ty >= 0 && tx < width() && ty < height()) at(tx, ty) = other.rows[row][col];
    }
  return *this;
}

PixelGrid gridOf(platform::ConstPixelView view) {
  PixelGrid grid = PixelGrid::filled(view.width, view.height, 0);
  for (std::int32_t y = 0; y < view.height; ++y)
    for (std::int32_t x = 0; x < view.width; ++x) grid.at(x, y) = platform::colorRefOf(view.row(y)[x]);
  return grid;
}

void fillView(platform::PixelView view, const PixelGrid& grid) {
  // Only the area common to both is written; view pixels beyond the grid keep what they held.
  for (std::int32_t y = 0; y < std::min(view.height, grid.height()); ++y)
    for (std::int32_t x = 0; x < std::min(view.width, grid.width()); ++x)
      view.row(y)[x] = platform::pixelWordOf(grid.rows[y][x]);
}

namespace {
char letterOf(ColorRef c) {
  struct Named { ColorRef color; char letter; };
  static constexpr Named names[] = {{R, 'R'}, {G, 'G'}, {B, 'B'}, {C, 'C'}, {M, 'M'},
                                    {Y, 'Y'}, {K, 'K'}, {W, 'W'}, {O, 'O'}, {P, 'P'}};
  for (const auto& n : names)
    if (n.color == c) return n.letter;
  return '?';
}
}  // namespace

std::string describe(const PixelGrid& grid) {
  std::string out = "\n";
  for (const auto& row : grid.rows) {
    for (ColorRef c : row) {
      const char letter = letterOf(c);
      // The question mark only signals a colour without a letter and is not printed.
      if (letter != '?') {
        out += letter;
        out += ' ';
      } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06X ", c);
        out += hex;
      }
    }
    out += '\n';
  }
  return out;
}

void PrintTo(const PixelGrid& grid, std::ostream* os) { *os << describe(grid); }

}  // namespace pixmura::testing
