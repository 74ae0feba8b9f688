#pragma once
// A dialog drawn as a classic window: fixed frame, caption bar with a close box,
// and its elements in the client area, text through the dialog font.
#include <cstdint>

#include "platform/dialogs/dialog_geometry.hpp"
#include "platform/dialogs/posix/dialog_font.hpp"
#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "platform/raster/posix/pixel_buffer.hpp"

namespace pixmura::platform {

struct DialogImage {
  PixelBuffer pixels;         // the whole window
  std::int32_t clientLeft = 0;  // where the client area starts in it
  std::int32_t clientTop = 0;
};

DialogImage renderDialog(const DialogWindow& dialog);
DialogImage renderDialog(const DialogWindow& dialog, const DialogFont& font);

}  // namespace pixmura::platform
