#pragma once
// Text for dialogs: a Debian font through FreeType, measured and drawn in pixels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pixmura/platform/pictures/colorref.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "platform/dialogs/dialog_geometry.hpp"

namespace pixmura::platform {

// DejaVu Sans where Debian puts it, else the first DejaVu Sans or other TrueType
// file under the usual font folders; raises 53 "File not found" when there is none.
std::string dialogFontFile();

class DialogFont {
 public:
  // Raises 75 "Path/File access error" when the file cannot be read as a font,
  // 5 "Invalid procedure call or argument" for a size it cannot give, and
  // 7 "Out of memory" when FreeType cannot start.
  DialogFont(const std::string& fontFile, int pixelSize);
  // The platform's dialog font: 8 points at the screen's twips per pixel.
  static DialogFont standard();
  ~DialogFont();
  DialogFont(DialogFont&&) noexcept;
  DialogFont& operator=(DialogFont&&) noexcept;

  int ascender() const;
  int lineHeight() const;
  int width(std::string_view utf8) const;
  // Anti-aliased, blended onto what is there; nothing outside clip changes.
  void draw(PixelView target, int x, int baseline, std::string_view utf8, ColorRef color,
            const PixelRect& clip) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

// Greedy word wrap to a width in pixels; a carriage return, a line feed or both
// together break the line. A word wider than the width keeps a line of its own.
std::vector<std::string> wrapText(const DialogFont& font, std::string_view utf8, int width);

}  // namespace pixmura::platform
