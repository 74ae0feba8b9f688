#pragma once
// A dialog presented in a window of the host's own: drawn as its window looks,
// with the button a click reaches; and text drawn in the dialog font.
#include <cstdint>
#include <string_view>

#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::platform {

class Surface;

// Where a dialog's client area begins in its window, in pixels.
struct ClientOrigin {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Draws the dialog as a classic window: frame, caption bar with a close box, and
// its elements in the client area. The surface takes the window's size. Throws
// std::runtime_error when the platform has no dialog font.
ClientOrigin drawDialog(const DialogWindow& dialog, Surface& window);

// The command button at a point of the client area, in pixels; null where there
// is none. Labels, pictures and lines take no clicks.
const DialogElement* buttonAt(const DialogWindow& dialog, std::int32_t x,
                                          std::int32_t y);

// Text as a dialog's label shows it, in the dialog font, blended onto what the
// surface holds: from its top-left corner, wrapped to its width, a carriage
// return, a line feed or both breaking the line. Lines that do not fit whole
// into its height are left out. Throws std::runtime_error when the platform has
// no dialog font.
void drawDialogText(Surface& surface, std::string_view utf8, ColorRef color);

}  // namespace pixmura::platform
