#include "platform/dialogs/dialog_presentation.hpp"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "platform/dialogs/window_drawing.hpp"
#include "platform/dialogs/win32/dialog_template.hpp"
#include "platform/raster/win32/gdi_handles.hpp"

// The dialog as its window looks, frame and caption bar drawn by us, through GDI
// into a surface's memory DC: no window is needed, so it works where Windows can
// make none (no display) and shows the caption bar that a window manager draws
// outside the window.
namespace pixmura::platform {
namespace {

RECT rectOf(const PixelRect& r) { return {r.left, r.top, r.left + r.width, r.top + r.height}; }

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

// Fills and pictures in the DC's DIB, texts through GDI's own text drawing.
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
  void picture(const PictureRef& picture, const PixelRect& box) {
    Surface rendered;
    rendered.assign(picture);
    BitBlt(dc_, box.left, box.top, std::min(rendered.pixelWidth(), box.width),
           std::min(rendered.pixelHeight(), box.height), gdiHandleOf(rendered.hDC()), 0, 0, SRCCOPY);
  }
  void label(const std::string& text, const PixelRect& box, ColorRef color) {
    draw(text, box, color, DT_LEFT | DT_WORDBREAK);
  }
  void centredText(const std::string& text, const PixelRect& box, ColorRef color) {
    draw(text, box, color, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  void captionText(const std::string& text, const PixelRect& box, ColorRef color) {
    draw(text, box, color, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }

 private:
  void draw(const std::string& utf8, const PixelRect& box, ColorRef color, UINT format) {
    std::wstring wide = lineBreaksOf(wideOf(utf8));
    RECT area = rectOf(box);
    SetTextColor(dc_, color);
    DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &area, format | DT_NOPREFIX);
  }
  // A carriage return alone breaks the line too, as on the portable platform.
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

}  // namespace

ClientOrigin drawDialog(const DialogWindow& dialog, Surface& window) {
  const WindowLayout layout = windowLayoutOf(dialog.design());
  window.resize(layout.window.width, layout.window.height, kBlack);
  const DialogFont font;
  {
    Painter painter(gdiHandleOf(window.hDC()), font.get());
    window_drawing::drawWindow(painter, dialog, layout);
  }
  GdiFlush();  // the pixels are read next
  return {layout.client.left, layout.client.top};
}

}  // namespace pixmura::platform
