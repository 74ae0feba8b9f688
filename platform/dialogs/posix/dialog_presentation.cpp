/*
 * Renders a dialog into a surface, finds the command button at a point, and writes wrapped text on
 * a surface, all without a native window. buttonAt compares with element bounds, which lie in the
 * client area, so the origin that drawDialog returns must be taken off a window point first.
 */
#include "platform/dialogs/dialog_presentation.hpp"

#include <algorithm>

#include "pixmura/platform/raster/surface.hpp"
#include "platform/dialogs/posix/dialog_render.hpp"

namespace pixmura::platform {

ClientOrigin drawDialog(const DialogWindow& dialog, Surface& window) {
  const DialogImage image = renderDialog(dialog);
  window.resize(image.pixels.width(), image.pixels.height(), kBlack);
  copyPixels(image.pixels.view(), window.pixels());
  return {image.clientLeft, image.clientTop};
}

const DialogElement* buttonAt(const DialogWindow& dialog, std::int32_t x, std::int32_t y) {
  // The last one drawn is the one on top.
  const auto& elements = dialog.elements();
  const auto hit = std::find_if(elements.rbegin(), elements.rend(), [&](const DialogElement& e) {
    return e.kind == DialogElementKind::CommandButton && pixelRectOf(e.bounds).contains(x, y);
  });
  return hit == elements.rend() ? nullptr : &*hit;
}

void drawDialogText(Surface& surface, std::string_view utf8, ColorRef color) {
  const DialogFont font = DialogFont::standard();
  const PixelView target = surface.pixels();
  const PixelRect clip{0, 0, target.width, target.height};
  const auto lines = wrapText(font, utf8, target.width);
  // Whole lines only: a target 40 high with 13-pixel lines shows 3 and drops the rest. The minimum
  // of 1 avoids dividing by a zero line height.
  const auto whole = static_cast<std::size_t>(target.height / std::max(font.lineHeight(), 1));
  for (std::size_t i = 0; i < lines.size() && i < whole; ++i)
    font.draw(target, 0, font.ascender() + static_cast<int>(i) * font.lineHeight(), lines[i],
              color, clip);
}

}  // namespace pixmura::platform
