#include "platform/dialogs/portable/dialog_render.hpp"

#include <algorithm>

#include "platform/pictures/portable/picture_content.hpp"

namespace pixmura::platform {
namespace {

class Canvas {
 public:
  explicit Canvas(PixelView view) : view_(view) {}

  void put(std::int32_t x, std::int32_t y, ColorRef color) {
    // Points outside the view are dropped, so the shapes built on this may hang over an edge
    // without checks of their own.
    if (x >= 0 && y >= 0 && x < view_.width && y < view_.height) view_.row(y)[x] = pixelWordOf(color);
  }
  void fill(const PixelRect& r, ColorRef color) {
    for (std::int32_t y = r.top; y < r.top + r.height; ++y)
      for (std::int32_t x = r.left; x < r.left + r.width; ++x) put(x, y, color);
  }
  // A 3D edge one pixel wide: light on the top and left, dark on the bottom and right.
  void bevel(const PixelRect& r, ColorRef topLeft, ColorRef bottomRight) {
    const std::int32_t right = r.left + r.width - 1, bottom = r.top + r.height - 1;
    for (std::int32_t x = r.left; x <= right; ++x) {
      put(x, r.top, topLeft);
      put(x, bottom, bottomRight);
    }
    for (std::int32_t y = r.top; y <= bottom; ++y) {
      put(r.left, y, topLeft);
      put(right, y, bottomRight);
    }
    // The column loop has just painted the bottom-left corner light. Both corners where the
    // colours meet go to the dark side, so the light edge stops one pixel short.
    put(right, r.top, bottomRight);
    put(r.left, bottom, bottomRight);
  }
  void line(PixelPoint from, PixelPoint to, int width, ColorRef color) {
    // The pen is a square hanging right and down from each step: width 2 at (5, 5) covers columns
    // and rows 5 and 6.
    for (const PixelPoint& at : penSteps(from, to)) fill({at.x, at.y, width, width}, color);
  }
  void picture(const Picture& p, std::int32_t left, std::int32_t top, const PixelRect& clip) {
    const ConstPixelView src = pixelsOf(p);
    for (std::int32_t y = 0; y < src.height; ++y)
      for (std::int32_t x = 0; x < src.width; ++x)
        if (clip.contains(left + x, top + y))
          put(left + x, top + y, colorRefOf(src.row(y)[x]));
  }
  void dottedFrame(const PixelRect& r, ColorRef color) {
    const std::int32_t right = r.left + r.width - 1, bottom = r.top + r.height - 1;
    for (std::int32_t x = r.left; x <= right; x += 2) {
      put(x, r.top, color);
      put(x, bottom, color);
    }
    for (std::int32_t y = r.top; y <= bottom; y += 2) {
      put(r.left, y, color);
      put(right, y, color);
    }
  }
  PixelView view() const { return view_; }

 private:
  PixelView view_;
};

PixelRect offset(PixelRect r, std::int32_t dx, std::int32_t dy) {
  r.left += dx;
  r.top += dy;
  return r;
}

PixelPoint offset(PixelPoint p, std::int32_t dx, std::int32_t dy) { return {p.x + dx, p.y + dy}; }

PixelRect inset(PixelRect r, std::int32_t by) {
  return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}

void drawText(Canvas& canvas, const DialogFont& font, const std::string& text,
              const PixelRect& box, ColorRef color) {
  std::int32_t baseline = box.top + font.ascender();
  for (const auto& line : wrapText(font, text, box.width)) {
    font.draw(canvas.view(), box.left, baseline, line, color, box);
    baseline += font.lineHeight();
  }
}

void drawCentredText(Canvas& canvas, const DialogFont& font, const std::string& text,
                     const PixelRect& box, ColorRef color) {
  const std::int32_t x = box.left + (box.width - font.width(text)) / 2;
  // Half of the space below the ascender counts as text height. With ascender 11, line height 13
  // and a box 21 high, that is 12, so 4 rows stay above and the baseline is 15 below the top. Text
  // much wider than the box starts left of it and loses both ends to the clip.
  const std::int32_t textHeight = font.ascender() + (font.lineHeight() - font.ascender()) / 2;
  const std::int32_t baseline = box.top + (box.height - textHeight) / 2 + font.ascender();
  font.draw(canvas.view(), x, baseline, text, color, box);
}

void drawButton(Canvas& canvas, const DialogFont& font, const DialogElement& e,
                const PixelRect& box, bool focused) {
  PixelRect face = box;
  if (e.isDefault) {
    canvas.bevel(face, kEdgeDarkShadow, kEdgeDarkShadow);
    face = inset(face, 1);
  }
  canvas.bevel(face, kEdgeHighlight, kEdgeDarkShadow);
  canvas.bevel(inset(face, 1), kEdgeLight, kEdgeShadow);
  drawCentredText(canvas, font, e.caption, inset(face, 2), e.foreColor);
  if (focused) canvas.dottedFrame(inset(face, 4), kBlack);
}

void drawPicture(Canvas& canvas, const DialogElement& e, const PixelRect& box) {
  if (e.sunkenFrame >= 1) canvas.bevel(box, kEdgeShadow, kEdgeHighlight);
  if (e.sunkenFrame >= 2) canvas.bevel(inset(box, 1), kEdgeDarkShadow, kEdgeLight);
  const PixelRect inside = inset(box, e.sunkenFrame);
  if (e.picture) canvas.picture(*e.picture, inside.left, inside.top, inside);
}

void drawElement(Canvas& canvas, const DialogFont& font, const DialogWindow& dialog,
                 const DialogElement& e, std::int32_t dx, std::int32_t dy) {
  const PixelRect box = offset(pixelRectOf(e.bounds), dx, dy);
  switch (e.kind) {
    case DialogElementKind::Label:
      drawText(canvas, font, e.caption, box, e.foreColor);
      break;
    case DialogElementKind::CommandButton:
      // Focus is matched by address, so e must be the model's own element; a copy would never show
      // the dotted frame.
      drawButton(canvas, font, e, box, dialog.focus() == &e);
      break;
    case DialogElementKind::Picture:
      drawPicture(canvas, e, box);
      break;
    case DialogElementKind::Line:
      canvas.line(offset(pixelPointOf(e.from), dx, dy), offset(pixelPointOf(e.to), dx, dy),
                  e.lineWidth, e.foreColor);
      break;
  }
}

void drawCloseBox(Canvas& canvas, const PixelRect& box) {
  canvas.fill(box, kButtonFace);
  canvas.bevel(box, kEdgeHighlight, kEdgeDarkShadow);
  canvas.bevel(inset(box, 1), kEdgeLight, kEdgeShadow);
  const PixelRect cross = inset(box, 4);
  const std::int32_t right = cross.left + cross.width - 2, bottom = cross.top + cross.height - 1;
  canvas.line({cross.left, cross.top}, {right, bottom}, 2, kBlack);
  canvas.line({cross.left, bottom}, {right, cross.top}, 2, kBlack);
}

void drawFrame(Canvas& canvas, const DialogFont& font, const DialogWindow& dialog,
               const WindowLayout& layout) {
  canvas.fill(layout.window, dialog.design().backColor);
  canvas.bevel(layout.window, kEdgeLight, kEdgeDarkShadow);
  canvas.bevel(inset(layout.window, 1), kEdgeHighlight, kEdgeShadow);
  const PixelRect& bar = layout.captionBar;
  canvas.fill(bar, kActiveCaption);
  if (const auto& icon = dialog.design().icon; icon.image)
    canvas.picture(*icon.image, bar.left + 1, bar.top + 1, {bar.left + 1, bar.top + 1, 16, 16});
  const PixelRect& title = layout.title;
  font.draw(canvas.view(), title.left, title.top + (title.height + font.ascender()) / 2 - 1,
            dialog.caption(), kWhite, title);
  drawCloseBox(canvas, layout.closeBox);
}

}  // namespace

DialogImage renderDialog(const DialogWindow& dialog) {
  return renderDialog(dialog, DialogFont::standard());
}

DialogImage renderDialog(const DialogWindow& dialog, const DialogFont& font) {
  const WindowLayout layout = windowLayoutOf(dialog.design());
  DialogImage image;
  image.clientLeft = layout.client.left;
  image.clientTop = layout.client.top;
  image.pixels.reset(layout.window.width, layout.window.height);
  Canvas canvas(image.pixels.view());
  drawFrame(canvas, font, dialog, layout);
  for (const auto& e : dialog.elements())
    drawElement(canvas, font, dialog, e, image.clientLeft, image.clientTop);
  return image;
}

}  // namespace pixmura::platform
