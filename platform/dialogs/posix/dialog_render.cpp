/*
 * Draws a dialog window into a pixel buffer in memory. renderDialog takes the layout from the
 * design, sizes the buffer, and hands drawWindow a Painter that writes through the buffer's view.
 * Fills and text are both clipped to that view, so a box may reach past its edges.
 */
#include "platform/dialogs/posix/dialog_render.hpp"

#include <algorithm>

#include "platform/dialogs/window_drawing.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::platform {
namespace {

// Pixels written straight into the image, text through the dialog font.
class Painter {
 public:
  Painter(PixelView view, const DialogFont& font) : view_(view), font_(font) {}

  void fill(const PixelRect& r, ColorRef color) {
    // A box from -3 with width 10 fills columns 0 to 6; a box wholly outside leaves the loops
    // nothing to do.
    const std::int32_t left = std::max(r.left, 0), top = std::max(r.top, 0);
    const std::int32_t right = std::min(r.left + r.width, view_.width);
    const std::int32_t bottom = std::min(r.top + r.height, view_.height);
    for (std::int32_t y = top; y < bottom; ++y)
      for (std::int32_t x = left; x < right; ++x) view_.row(y)[x] = pixelWordOf(color);
  }
  void picture(const PictureRef& p, const PixelRect& box) {
    const ConstPixelView src = pixelsOf(*p);
    // Nothing is scaled: a picture larger than the box is cut at the right and bottom, a smaller
    // one stays at the top left.
    for (std::int32_t y = 0; y < std::min(src.height, box.height); ++y)
      for (std::int32_t x = 0; x < std::min(src.width, box.width); ++x)
        fill({box.left + x, box.top + y, 1, 1}, colorRefOf(src.row(y)[x]));
  }
  void label(const std::string& text, const PixelRect& box, ColorRef color) {
    std::int32_t baseline = box.top + font_.ascender();
    for (const auto& line : wrapText(font_, text, box.width)) {
      font_.draw(view_, box.left, baseline, line, color, box);
      baseline += font_.lineHeight();
    }
  }
  void centredText(const std::string& text, const PixelRect& box, ColorRef color) {
    const std::int32_t x = box.left + (box.width - font_.width(text)) / 2;
    // Counts half of the space beyond the ascender as text height. With ascender 11, line height
    // 13 and a box 23 high: 11 + 1 = 12, (23 - 12) / 2 = 5, so the baseline is 16 below the top.
    const std::int32_t textHeight = font_.ascender() + (font_.lineHeight() - font_.ascender()) / 2;
    const std::int32_t baseline = box.top + (box.height - textHeight) / 2 + font_.ascender();
    font_.draw(view_, x, baseline, text, color, box);
  }
  void captionText(const std::string& text, const PixelRect& box, ColorRef color) {
    font_.draw(view_, box.left, box.top + (box.height + font_.ascender()) / 2 - 1, text, color, box);
  }

 private:
  PixelView view_;
  const DialogFont& font_;
};

}  // namespace

DialogImage renderDialog(const DialogWindow& dialog) {
  // The temporary font lives until the call returns, which is as long as the Painter needs its
  // reference.
  return renderDialog(dialog, DialogFont::standard());
}

DialogImage renderDialog(const DialogWindow& dialog, const DialogFont& font) {
  const WindowLayout layout = windowLayoutOf(dialog.design());
  DialogImage image;
  image.clientLeft = layout.client.left;
  image.clientTop = layout.client.top;
  image.pixels.reset(layout.window.width, layout.window.height);
  Painter painter(image.pixels.view(), font);
  window_drawing::drawWindow(painter, dialog, layout);
  return image;
}

}  // namespace pixmura::platform
