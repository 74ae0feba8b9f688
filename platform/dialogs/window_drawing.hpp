#pragma once
// A dialog drawn as a classic window of our own, the same on every backend: a
// fixed frame, a caption bar with a close box, the elements in the client area.
// Each backend brings a painter for its own medium, with
//   fill(PixelRect, ColorRef)
//   picture(const PictureRef&, PixelRect box): at its size from the box's top-left, cut to the box
//   label(text, box, colour): wrapped to the box, a carriage return breaking the line
//   centredText(text, box, colour) and captionText(text, box, colour): one line
#include "platform/dialogs/dialog_geometry.hpp"

namespace pixmura::platform::window_drawing {

inline PixelRect inset(PixelRect r, std::int32_t by) {
  return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}

// A 3D edge one pixel wide: light on the top and left, dark on the bottom and right.
template <typename Painter>
void bevel(Painter& painter, const PixelRect& r, ColorRef topLeft, ColorRef bottomRight) {
  painter.fill({r.left, r.top, r.width - 1, 1}, topLeft);
  painter.fill({r.left, r.top, 1, r.height - 1}, topLeft);
  painter.fill({r.left, r.top + r.height - 1, r.width, 1}, bottomRight);
  painter.fill({r.left + r.width - 1, r.top, 1, r.height}, bottomRight);
}

template <typename Painter>
void line(Painter& painter, PixelPoint from, PixelPoint to, int width, ColorRef color) {
  for (const PixelPoint& at : penSteps(from, to)) painter.fill({at.x, at.y, width, width}, color);
}

template <typename Painter>
void dottedFrame(Painter& painter, const PixelRect& r, ColorRef color) {
  const std::int32_t right = r.left + r.width - 1, bottom = r.top + r.height - 1;
  for (std::int32_t x = r.left; x <= right; x += 2) {
    painter.fill({x, r.top, 1, 1}, color);
    painter.fill({x, bottom, 1, 1}, color);
  }
  for (std::int32_t y = r.top; y <= bottom; y += 2) {
    painter.fill({r.left, y, 1, 1}, color);
    painter.fill({right, y, 1, 1}, color);
  }
}

template <typename Painter>
void button(Painter& painter, const DialogElement& e, const PixelRect& box, bool focused) {
  PixelRect face = box;
  if (e.isDefault) {
    bevel(painter, face, kEdgeDarkShadow, kEdgeDarkShadow);
    face = inset(face, 1);
  }
  bevel(painter, face, kEdgeHighlight, kEdgeDarkShadow);
  bevel(painter, inset(face, 1), kEdgeLight, kEdgeShadow);
  painter.centredText(e.caption, inset(face, 2), e.foreColor);
  if (focused) dottedFrame(painter, inset(face, 4), kBlack);
}

template <typename Painter>
void pictureBox(Painter& painter, const DialogElement& e, const PixelRect& box) {
  if (e.sunkenFrame >= 1) bevel(painter, box, kEdgeShadow, kEdgeHighlight);
  if (e.sunkenFrame >= 2) bevel(painter, inset(box, 1), kEdgeDarkShadow, kEdgeLight);
  if (e.picture) painter.picture(e.picture, inset(box, e.sunkenFrame));
}

template <typename Painter>
void element(Painter& painter, const DialogWindow& dialog, const DialogElement& e, PixelPoint client) {
  PixelRect box = pixelRectOf(e.bounds);
  box.left += client.x;
  box.top += client.y;
  const auto placed = [client](PixelPoint p) { return PixelPoint{p.x + client.x, p.y + client.y}; };
  switch (e.kind) {
    case DialogElementKind::Label:
      painter.label(e.caption, box, e.foreColor);
      break;
    case DialogElementKind::CommandButton:
      button(painter, e, box, dialog.focus() == &e);
      break;
    case DialogElementKind::Picture:
      pictureBox(painter, e, box);
      break;
    case DialogElementKind::Line:
      line(painter, placed(pixelPointOf(e.from)), placed(pixelPointOf(e.to)), e.lineWidth, e.foreColor);
      break;
  }
}

template <typename Painter>
void closeBox(Painter& painter, const PixelRect& box) {
  painter.fill(box, kButtonFace);
  bevel(painter, box, kEdgeHighlight, kEdgeDarkShadow);
  bevel(painter, inset(box, 1), kEdgeLight, kEdgeShadow);
  const PixelRect cross = inset(box, 4);
  const std::int32_t right = cross.left + cross.width - 2, bottom = cross.top + cross.height - 1;
  line(painter, {cross.left, cross.top}, {right, bottom}, 2, kBlack);
  line(painter, {cross.left, bottom}, {right, cross.top}, 2, kBlack);
}

template <typename Painter>
void frame(Painter& painter, const DialogWindow& dialog, const WindowLayout& layout) {
  painter.fill(layout.window, dialog.design().backColor);
  bevel(painter, layout.window, kEdgeLight, kEdgeDarkShadow);
  bevel(painter, inset(layout.window, 1), kEdgeHighlight, kEdgeShadow);
  const PixelRect& bar = layout.captionBar;
  painter.fill(bar, kActiveCaption);
  if (const auto& icon = dialog.design().icon; icon.image)
    painter.picture(icon.image, {bar.left + 1, bar.top + 1, 16, 16});
  painter.captionText(dialog.caption(), layout.title, kWhite);
  closeBox(painter, layout.closeBox);
}

// The whole window, at (0, 0) of the painter's medium.
template <typename Painter>
void drawWindow(Painter& painter, const DialogWindow& dialog, const WindowLayout& layout) {
  frame(painter, dialog, layout);
  for (const auto& e : dialog.elements())
    element(painter, dialog, e, {layout.client.left, layout.client.top});
}

}  // namespace pixmura::platform::window_drawing
