#pragma once
// Colours cross every interface as COLORREF: red in the low byte, then green,
// then blue, top byte 0. Surface memory holds B,G,R,X per pixel instead, which is
// one 32-bit little-endian word 0x00RRGGBB.
#include <cstdint>

namespace pixmura::platform {

using ColorRef = std::uint32_t;
using PixelWord = std::uint32_t;

constexpr ColorRef rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}
constexpr std::uint8_t redOf(ColorRef c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t greenOf(ColorRef c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t blueOf(ColorRef c) { return static_cast<std::uint8_t>(c >> 16); }

// Swapping red and blue converts both ways; the top byte is dropped (X is always 0).
constexpr PixelWord pixelWordOf(ColorRef c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef colorRefOf(PixelWord p) { return pixelWordOf(p); }

inline constexpr ColorRef kBlack = rgb(0, 0, 0);
inline constexpr ColorRef kWhite = rgb(255, 255, 255);

}  // namespace pixmura::platform
