#include "pixmura/platform/dialogs/dialog_presentation.hpp"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pixmura/platform/automation/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/dialogs/dialog_geometry.hpp"
#include "platform/dialogs/win32/dialog_template.hpp"
#include "platform/raster/win32/gdi_handles.hpp"

// The dialog as its window looks, frame and caption bar drawn by us, through GDI
// into a surface's memory DC: no window is needed, so it works where Windows can
// make none (no display) and shows the caption bar that a window manager draws
// outside the window.
namespace pixmura::platform {
namespace {

RECT rectOf(const PixelRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

PixelRect inset(PixelRect r, std::int32_t by) {
  return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}

PixelRect offset(PixelRect r, std::int32_t dx, std::int32_t dy) { return {r.left + dx, r.top + dy, r.width, r.height}; }

PixelPoint offset(PixelPoint p, std::int32_t dx, std::int32_t dy) { return {p.x + dx, p.y + dy}; }

// The dialog font: its face at 8 points for the screen's twips per pixel.
class DialogFont {
 public:
  DialogFont() {
    const auto pixels = static_cast<int>(std::lround(pixelsOfTwipsY(20.0f * kDialogFontPoints)));
    const std::wstring face(kDialogFontName);
    font_ = CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    if (!font_) raiseRuntimeError(RuntimeError::OutOfMemory);
  }
  ~DialogFont() { DeleteObject(font_); }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;
  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

class Painter {
 public:
  Painter(HDC dc, HFONT font) : dc_(dc), saved_(SaveDC(dc)) {
    SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Painter() { RestoreDC(dc_, saved_); }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void fill(const PixelRect& r, ColorRef color) {
    const RECT area = rectOf(r);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc_, &area, brush);
    DeleteObject(brush);
  }
  // A 3D edge one pixel wide: light on the top and left, dark on the bottom and right.
  void bevel(const PixelRect& r, ColorRef topLeft, ColorRef bottomRight) {
    fill({r.left, r.top, r.width - 1, 1}, topLeft);
    fill({r.left, r.top, 1, r.height - 1}, topLeft);
    fill({r.left, r.top + r.height - 1, r.width, 1}, bottomRight);
    fill({r.left + r.width - 1, r.top, 1, r.height}, bottomRight);
  }
  void line(PixelPoint from, PixelPoint to, int width, ColorRef color) {
    for (const PixelPoint& at : penSteps(from, to)) fill({at.x, at.y, width, width}, color);
  }
  void dottedFrame(const PixelRect& r, ColorRef color) {
    const std::int32_t right = r.left + r.width - 1, bottom = r.top + r.height - 1;
    for (std::int32_t x = r.left; x <= right; x += 2) {
      SetPixelV(dc_, x, r.top, color);
      SetPixelV(dc_, x, bottom, color);
    }
    for (std::int32_t y = r.top; y <= bottom; y += 2) {
      SetPixelV(dc_, r.left, y, color);
      SetPixelV(dc_, right, y, color);
    }
  }
  // At its own size from the box's top-left corner, cut to the box.
  void picture(const PictureRef& picture, const PixelRect& box) {
    Surface rendered;
    rendered.assign(picture);
    BitBlt(dc_, box.left, box.top, std::min(rendered.pixelWidth(), box.width),
           std::min(rendered.pixelHeight(), box.height), gdiHandleOf(rendered.hDC()), 0, 0, SRCCOPY);
  }
  void text(const std::string& utf8, const PixelRect& box, ColorRef color, UINT format) {
    std::wstring wide = lineBreaksOf(wideOf(utf8));
    RECT area = rectOf(box);
    SetTextColor(dc_, color);
    DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &area, format | DT_NOPREFIX);
  }

 private:
  // A carriage return alone breaks the line too, as the portable rendering does.
  static std::wstring lineBreaksOf(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      out += text[i];
      if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')) out += L'\n';
    }
    return out;
  }

  HDC dc_;
  int saved_;
};

void drawButton(Painter& painter, const DialogElement& e, const PixelRect& box, bool focused) {
  PixelRect face = box;
  if (e.isDefault) {
    painter.bevel(face, kEdgeDarkShadow, kEdgeDarkShadow);
    face = inset(face, 1);
  }
  painter.bevel(face, kEdgeHighlight, kEdgeDarkShadow);
  painter.bevel(inset(face, 1), kEdgeLight, kEdgeShadow);
  painter.text(e.caption, inset(face, 2), e.foreColor, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (focused) painter.dottedFrame(inset(face, 4), kBlack);
}

void drawPicture(Painter& painter, const DialogElement& e, const PixelRect& box) {
  if (e.sunkenFrame >= 1) painter.bevel(box, kEdgeShadow, kEdgeHighlight);
  if (e.sunkenFrame >= 2) painter.bevel(inset(box, 1), kEdgeDarkShadow, kEdgeLight);
  if (e.picture) painter.picture(e.picture, inset(box, e.sunkenFrame));
}

void drawElement(Painter& painter, const DialogWindow& dialog, const DialogElement& e, const PixelRect& client) {
  const PixelRect box = offset(pixelRectOf(e.bounds), client.left, client.top);
  switch (e.kind) {
    case DialogElementKind::Label:
      painter.text(e.caption, box, e.foreColor, DT_LEFT | DT_WORDBREAK);
      break;
    case DialogElementKind::CommandButton:
      drawButton(painter, e, box, dialog.focus() == &e);
      break;
    case DialogElementKind::Picture:
      drawPicture(painter, e, box);
      break;
    case DialogElementKind::Line:
      painter.line(offset(pixelPointOf(e.from), client.left, client.top),
                   offset(pixelPointOf(e.to), client.left, client.top), e.lineWidth, e.foreColor);
      break;
  }
}

void drawCloseBox(Painter& painter, const PixelRect& box) {
  painter.fill(box, kButtonFace);
  painter.bevel(box, kEdgeHighlight, kEdgeDarkShadow);
  painter.bevel(inset(box, 1), kEdgeLight, kEdgeShadow);
  const PixelRect cross = inset(box, 4);
  const std::int32_t right = cross.left + cross.width - 2, bottom = cross.top + cross.height - 1;
  painter.line({cross.left, cross.top}, {right, bottom}, 2, kBlack);
  painter.line({cross.left, bottom}, {right, cross.top}, 2, kBlack);
}

void drawFrame(Painter& painter, const DialogWindow& dialog, const WindowLayout& layout) {
  painter.fill(layout.window, dialog.design().backColor);
  painter.bevel(layout.window, kEdgeLight, kEdgeDarkShadow);
  painter.bevel(inset(layout.window, 1), kEdgeHighlight, kEdgeShadow);
  const PixelRect& bar = layout.captionBar;
  painter.fill(bar, kActiveCaption);
  if (const auto& icon = dialog.design().icon; icon.image)
    painter.picture(icon.image, {bar.left + 1, bar.top + 1, 16, 16});
  painter.text(dialog.caption(), layout.title, kWhite, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  drawCloseBox(painter, layout.closeBox);
}

}  // namespace

ClientOrigin drawDialog(const DialogWindow& dialog, Surface& window) {
  const WindowLayout layout = windowLayoutOf(dialog.design());
  window.resize(layout.window.width, layout.window.height, kBlack);
  const DialogFont font;
  {
    Painter painter(gdiHandleOf(window.hDC()), font.get());
    drawFrame(painter, dialog, layout);
    for (const auto& e : dialog.elements()) drawElement(painter, dialog, e, layout.client);
  }
  GdiFlush();  // the pixels are read next
  return {layout.client.left, layout.client.top};
}

}  // namespace pixmura::platform
