#pragma once
// Where a dialog's elements land in pixels, the same for every backend: a
// design in twips, placed at the screen's twips per pixel.
#include <cstdint>
#include <vector>

#include "pixmura/platform/dialogs/dialog_window.hpp"

namespace pixmura::platform {

struct PixelRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  bool contains(std::int32_t x, std::int32_t y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

struct PixelPoint {
  std::int32_t x = 0, y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// Positions round down like a surface's, sizes to the nearest pixel.
PixelRect pixelRectOf(const TwipRect& rect);
PixelPoint pixelPointOf(const TwipPoint& point);

// Where a line's square pen puts its top-left corner, from one end to the other,
// both ends included: a line of width w covers a w x w square at each step.
std::vector<PixelPoint> penSteps(PixelPoint from, PixelPoint to);

// A dialog drawn off screen as a classic window of our own, whatever the window
// system would frame it with: where its parts lie in the whole window's pixels.
struct WindowLayout {
  PixelRect window;      // at (0, 0)
  PixelRect captionBar;  // inside the 3-pixel frame
  PixelRect title;       // the caption's text, after the window icon's place
  PixelRect closeBox;
  PixelRect client;
};
WindowLayout windowLayoutOf(const DialogDesign& design);

// The classic window's colours.
inline constexpr ColorRef kEdgeHighlight = kWhite;
inline constexpr ColorRef kEdgeLight = rgb(223, 223, 223);
inline constexpr ColorRef kEdgeShadow = rgb(128, 128, 128);
inline constexpr ColorRef kEdgeDarkShadow = kBlack;
inline constexpr ColorRef kButtonFace = rgb(192, 192, 192);
inline constexpr ColorRef kActiveCaption = rgb(0, 0, 128);

}  // namespace pixmura::platform
