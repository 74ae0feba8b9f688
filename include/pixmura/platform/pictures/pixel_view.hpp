#pragma once
// Views of blocks of 32-bit pixels (B,G,R,X), rows top-down: how surfaces of
// either backend show their memory.
#include <cstdint>
#include <cstddef>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

struct PixelView {
  PixelWord* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // in pixels

  PixelWord* row(std::int32_t y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

struct ConstPixelView {
  const PixelWord* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t stride = 0;  // in pixels

  ConstPixelView() = default;
  ConstPixelView(const PixelWord* p, std::int32_t w, std::int32_t h, std::int32_t s)
      : pixels(p), width(w), height(h), stride(s) {}
  ConstPixelView(const PixelView& v)  // NOLINT(google-explicit-constructor)
      : pixels(v.pixels), width(v.width), height(v.height), stride(v.stride) {}

  const PixelWord* row(std::int32_t y) const {
    return pixels + static_cast<std::ptrdiff_t>(y) * stride;
  }
};

// Copies the block both views cover from the top-left, row by row: each
// view's own stride decides where its rows lie.
PIXMURA_API void copyPixels(ConstPixelView from, PixelView to) noexcept;

}  // namespace pixmura::platform
