#pragma once
// A tiny 32-bit top-down DIB section in a memory DC, the drawing target's
// device context, read back pixel by pixel.
#include <windows.h>

#include <string>
#include <vector>

namespace client {

class PixelSurface {
 public:
  PixelSurface(int width, int height, COLORREF fill);
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const;
  // Rows of "RRGGBB" words, for comparing whole surfaces.
  std::string picture() const;
  static std::string pictureOf(const std::vector<std::vector<COLORREF>>& rows);

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  const DWORD* bits_ = nullptr;
};

// A bitmap of the given rows (COLORREFs), handed over to the caller.
HBITMAP bitmapOf(const std::vector<std::vector<COLORREF>>& rows);

}  // namespace client
