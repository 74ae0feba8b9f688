#include "platform/dialogs/dialog_geometry.hpp"

#include <cmath>
#include <cstdlib>

#include "pixmura/platform/raster/twips.hpp"

namespace pixmura::platform {
namespace {

// Floor keeps negative positions rounding down: -0.5 becomes -1, where a plain cast would give 0.
std::int32_t position(float pixels) { return static_cast<std::int32_t>(std::floor(pixels)); }
std::int32_t size(float pixels) { return static_cast<std::int32_t>(std::lround(pixels)); }

constexpr std::int32_t kFrame = 3;
constexpr std::int32_t kCaptionBar = 18;  // the bar and the line under it
constexpr std::int32_t kIconSpace = 18;   // the window icon's place, even when it is blank

}  // namespace

PixelRect pixelRectOf(const TwipRect& rect) {
  return {position(pixelsOfTwipsX(rect.left)), position(pixelsOfTwipsY(rect.top)),
          size(pixelsOfTwipsX(rect.width)), size(pixelsOfTwipsY(rect.height))};
}

PixelPoint pixelPointOf(const TwipPoint& point) {
  return {position(pixelsOfTwipsX(point.x)), position(pixelsOfTwipsY(point.y))};
}

std::vector<PixelPoint> penSteps(PixelPoint from, PixelPoint to) {
  const std::int32_t dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
  const std::int32_t sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
  std::vector<PixelPoint> steps;
  // From (0,0) to (3,1) err starts at 3 - 1 = 2, and the steps are (0,0), (1,0), (2,1), (3,1).
  for (std::int32_t err = dx + dy;;) {
    steps.push_back(from);
    if (from == to) return steps;
    // Taken before either update, so both tests see the same error and one step can move
    // diagonally.
    const std::int32_t twice = 2 * err;
    if (twice >= dy) err += dy, from.x += sx;
    if (twice <= dx) err += dx, from.y += sy;
  }
}

WindowLayout windowLayoutOf(const DialogDesign& design) {
  const PixelRect client = pixelRectOf({0, 0, design.clientWidth, design.clientHeight});
  WindowLayout layout;
  layout.client = {kFrame, kFrame + kCaptionBar, client.width, client.height};
  layout.window = {0, 0, client.width + 2 * kFrame, layout.client.top + client.height + kFrame};
  const PixelRect bar{kFrame, kFrame, layout.window.width - 2 * kFrame, kCaptionBar - 1};
  layout.captionBar = bar;
  layout.title = {bar.left + kIconSpace, bar.top, bar.width - kIconSpace - 20, bar.height};
  layout.closeBox = {bar.left + bar.width - 18, bar.top + 2, 16, 13};
  return layout;
}

}  // namespace pixmura::platform
