#include "host/contact_sheet.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/dialogs/dialog_presentation.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::host {

namespace {

constexpr int kGap = 8;
constexpr int kCaptionHeight = 30;
const platform::ColorRef kSheetColor = platform::rgb(48, 48, 48);
const platform::ColorRef kTextColor = platform::rgb(235, 235, 235);

// The part of a view from (left, top) on.
platform::PixelView blockAt(platform::PixelView view, int left, int top) {
  return {view.row(top) + left, view.width - left, view.height - top, view.stride};
}

// The caption on the sheet's colour, cut to the lines that fit below the frame.
// False when there is no dialog font to write it in.
bool drawCaption(platform::PixelView target, int width, const std::string& text) {
  platform::Surface caption(width, kCaptionHeight - 2, kSheetColor);
  try {
    platform::drawDialogText(caption, text, kTextColor);
  } catch (const std::runtime_error&) {
    return false;
  }
  platform::copyPixels(caption.pixels(), target);
  return true;
}

}  // namespace

std::unique_ptr<platform::Surface> contactSheet(const std::vector<Frame>& frames, int columns) {
  if (frames.empty()) return std::make_unique<platform::Surface>(1, 1, kSheetColor);
  int frameWidth = 0, frameHeight = 0;
  for (const Frame& f : frames) {
    frameWidth = std::max(frameWidth, f.pixels->pixelWidth());
    frameHeight = std::max(frameHeight, f.pixels->pixelHeight());
  }
  const int count = static_cast<int>(frames.size());
  columns = std::clamp(columns, 1, count);
  const int rows = (count + columns - 1) / columns;
  const int cellWidth = frameWidth + kGap, cellHeight = frameHeight + kCaptionHeight + kGap;
  auto sheet = std::make_unique<platform::Surface>(columns * cellWidth + kGap,
                                                   rows * cellHeight + kGap, kSheetColor);
  bool captions = true;  // until the first one finds no font
  for (int i = 0; i < count; ++i) {
    const int left = kGap + (i % columns) * cellWidth;
    const int top = kGap + (i / columns) * cellHeight;
    platform::copyPixels(frames[i].pixels->pixels(), blockAt(sheet->pixels(), left, top));
    const auto below = blockAt(sheet->pixels(), left, top + frameHeight + 2);
    const std::string caption = std::to_string(i + 1) + ". " + frames[i].caption;
    captions = captions && drawCaption(below, frameWidth, caption);
  }
  return sheet;
}

}  // namespace pixmura::host
