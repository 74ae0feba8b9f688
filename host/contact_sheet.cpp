#include "host/contact_sheet.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/dialogs/portable/dialog_font.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::host {

namespace {

constexpr int kGap = 8;
constexpr int kCaptionHeight = 30;
const platform::ColorRef kSheetColor = platform::rgb(48, 48, 48);
const platform::ColorRef kTextColor = platform::rgb(235, 235, 235);

std::optional<platform::DialogFont> captionFont() {
  try {
    return platform::DialogFont::standard();
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

void copyInto(platform::PixelView target, int left, int top, platform::ConstPixelView source) {
  for (int y = 0; y < source.height && top + y < target.height; ++y)
    std::copy_n(source.row(y), std::min(source.width, target.width - left),
                target.row(top + y) + left);
}

// The caption on two lines at most, cut where it no longer fits.
void drawCaption(const platform::DialogFont& font, platform::PixelView target,
                 const platform::PixelRect& box, const std::string& text) {
  const auto lines = platform::wrapText(font, text, box.width);
  for (std::size_t i = 0; i < lines.size() && i < 2; ++i)
    font.draw(target, box.left, box.top + font.ascender() + static_cast<int>(i) * font.lineHeight(),
              lines[i], kTextColor, box);
}

}  // namespace

platform::PixelBuffer contactSheet(const std::vector<Frame>& frames, int columns) {
  if (frames.empty()) return platform::PixelBuffer(1, 1, platform::pixelWordOf(kSheetColor));
  int frameWidth = 0, frameHeight = 0;
  for (const Frame& f : frames) {
    frameWidth = std::max(frameWidth, f.pixels.width());
    frameHeight = std::max(frameHeight, f.pixels.height());
  }
  const int count = static_cast<int>(frames.size());
  columns = std::clamp(columns, 1, count);
  const int rows = (count + columns - 1) / columns;
  const int cellWidth = frameWidth + kGap, cellHeight = frameHeight + kCaptionHeight + kGap;
  platform::PixelBuffer sheet(columns * cellWidth + kGap, rows * cellHeight + kGap,
                              platform::pixelWordOf(kSheetColor));
  const auto font = captionFont();
  for (int i = 0; i < count; ++i) {
    const int left = kGap + (i % columns) * cellWidth;
    const int top = kGap + (i / columns) * cellHeight;
    copyInto(sheet.view(), left, top, frames[i].pixels.view());
    if (font)
      drawCaption(*font, sheet.view(), {left, top + frameHeight + 2, frameWidth, kCaptionHeight - 2},
                  std::to_string(i + 1) + ". " + frames[i].caption);
  }
  return sheet;
}

}  // namespace pixmura::host
