#pragma once
// Driving real windows from a test as the user and the window system would:
// input posted to the focused window and pumped, and what windows paint read
// back from a memory bitmap.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pixmura/platform/dialogs/dialog_window.hpp"
#include "pixmura/platform/pictures/colorref.hpp"
#include "tests/windows/support/messages.hpp"

namespace pixmura::testing {

// A key pressed and released in the window with the focus, then pumped.
void pressKey(UINT virtualKey, HostLoop loop = HostLoop::Plain);

std::string textOf(HWND window);
std::string classOf(HWND window);
// A child's place in its parent's client area.
RECT placeOf(HWND child);
std::vector<HWND> childrenInZOrder(HWND parent);
// The window of an open dialog's element.
HWND controlOf(const platform::DialogWindow& dialog, const char* name);

// What the window paints for the message (WM_PRINT or WM_PRINTCLIENT with the
// given flags) into a bitmap of width x height, rows top-down.
struct Printed {
  std::int32_t width = 0, height = 0;
  std::vector<platform::ColorRef> pixels;
  platform::ColorRef at(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};
Printed print(HWND window, UINT message, LPARAM flags, std::int32_t width, std::int32_t height);

}  // namespace pixmura::testing
