/*
 * Turns colours into 32-bit DIB words and back, since a COLORREF keeps red in its low byte while a
 * DIB word keeps blue there. A PixelSurface fills its section on construction and lends out its
 * DC; at() then reads the memory directly, and picture() goes through at() to give text that
 * compares whole surfaces.
 */
#include "pixels.hpp"

#include <cstdio>

#include "platform/pictures/win32/dib_format.hpp"

namespace client {

namespace {

// RGB(0x11, 0x22, 0x33) is the COLORREF 0x00332211 and becomes the word 0x00112233.
DWORD wordOf(COLORREF color) { return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color); }

}  // namespace

PixelSurface::PixelSurface(int width, int height, COLORREF fill) : width_(width), height_(height) {
  const BITMAPINFO info = pixmura::platform::topDownBitmapInfo(width, height);
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  previous_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<const DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) static_cast<DWORD*>(bits)[i] = wordOf(fill);
}

PixelSurface::~PixelSurface() {
  // A bitmap must not be deleted while selected into a DC, so the previous one goes back first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

COLORREF PixelSurface::at(int x, int y) const {
  // GDI may batch drawing calls; flushing makes them reach the memory before it is read.
  GdiFlush();
  const DWORD word = bits_[y * width_ + x];
  return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

std::string PixelSurface::picture() const {
  std::vector<std::vector<COLORREF>> rows(height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) rows[y].push_back(at(x, y));
  return pictureOf(rows);
}

std::string PixelSurface::pictureOf(const std::vector<std::vector<COLORREF>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (COLORREF color : row) {
      char word[8];
      // Six digits, a space and the terminator fill the eight bytes exactly.
      std::snprintf(word, sizeof word, "%02X%02X%02X ", GetRValue(color), GetGValue(color), GetBValue(color));
      text += word;
    }
    text += "/ ";
  }
  return text;
}

HBITMAP bitmapOf(const std::vector<std::vector<COLORREF>>& rows) {
  const int height = static_cast<int>(rows.size());
  // There must be at least one row, and each as long as the first.
  const int width = static_cast<int>(rows.front().size());
  const BITMAPINFO info = pixmura::platform::topDownBitmapInfo(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) static_cast<DWORD*>(bits)[y * width + x] = wordOf(rows[y][x]);
  return bitmap;
}

}  // namespace client
