#pragma once
// Tiny pictures written as grids of colours, and whole-surface comparisons.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"

namespace pixmura::testing {

using platform::ColorRef;

// Distinct colours for pixel tests.
inline constexpr ColorRef R = platform::rgb(255, 0, 0);
inline constexpr ColorRef G = platform::rgb(0, 255, 0);
inline constexpr ColorRef B = platform::rgb(0, 0, 255);
inline constexpr ColorRef C = platform::rgb(0, 255, 255);
inline constexpr ColorRef M = platform::rgb(255, 0, 255);
inline constexpr ColorRef Y = platform::rgb(255, 255, 0);
inline constexpr ColorRef K = platform::kBlack;
inline constexpr ColorRef W = platform::kWhite;
inline constexpr ColorRef O = platform::rgb(255, 128, 0);
inline constexpr ColorRef P = platform::rgb(128, 0, 255);

// Rows top-down, every row the same length.
struct PixelGrid {
  std::vector<std::vector<ColorRef>> rows;

  PixelGrid() = default;
  PixelGrid(std::initializer_list<std::vector<ColorRef>> r) : rows(r) {}
  static PixelGrid filled(std::int32_t width, std::int32_t height, ColorRef color);

  std::int32_t width() const { return rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size()); }
  std::int32_t height() const { return static_cast<std::int32_t>(rows.size()); }
  ColorRef& at(std::int32_t x, std::int32_t y) { return rows[y][x]; }
  // Paints a rectangle, clipped to the grid.
  PixelGrid& fill(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, ColorRef color);
  // Copies another grid onto this one at (x, y), clipped.
  PixelGrid& paste(const PixelGrid& other, std::int32_t x, std::int32_t y);

  bool operator==(const PixelGrid&) const = default;
};

// A picture of the backend's own kind, and its pixels as the backend shows them
// (support/<backend>/backend_pixels.cpp).
platform::PictureRef pictureOf(const PixelGrid& grid);
PixelGrid gridOf(const platform::Picture& picture);
PixelGrid gridOf(platform::ConstPixelView view);
void fillView(platform::PixelView view, const PixelGrid& grid);

// Readable rendering for failure messages: one letter per known colour, hex otherwise.
std::string describe(const PixelGrid& grid);
void PrintTo(const PixelGrid& grid, std::ostream* os);

}  // namespace pixmura::testing
