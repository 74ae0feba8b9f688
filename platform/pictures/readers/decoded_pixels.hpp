#pragma once
// What a reader makes of a picture file: its pixels, rows top-down, which each
// backend turns into a picture of its own kind.
#include <cstdint>

#include "pixmura/platform/pictures/pixel_view.hpp"
#include "platform/pictures/readers/pixel_store.hpp"

namespace pixmura::platform {

struct DecodedPixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PixelStore pixels;  // width x height words

  ConstPixelView view() const { return {pixels.data(), width, height, width}; }
};

}  // namespace pixmura::platform
