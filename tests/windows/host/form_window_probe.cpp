// Looks at a window of pixmura.exe from another process, as a user sees it:
// waits for the shown window with the title given, a form's unless another
// class is named; for a form of the size given, checks that its client area
// holds the form (a window is at least as wide as its caption) and the form's
// pixels there as the display shows them, and lists the windows placed on it;
// then closes the window as the user would: by its close box, or with the key
// given (escape or q).
//   form_window_probe [--class CLASS] [--key KEY] TITLE [WIDTH HEIGHT [X,Y=RRGGBB ...]]
// Prints what it found; exits with 0 when everything is as given.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pictures/win32/dib_format.hpp"

namespace {

struct ExpectedPixel {
  int x;
  int y;
  unsigned rgb;  // 0xRRGGBB
};

HWND shownWindow(const std::wstring& windowClass, const std::wstring& title) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    HWND window = FindWindowW(windowClass.c_str(), title.c_str());
    if (window && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

// The client area's pixels, 0xRRGGBB, rows top-down.
std::vector<unsigned> clientPixels(HWND window, int width, int height) {
  const BITMAPINFO format = pixmura::platform::topDownBitmapInfo(width, height);
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  HDC shown = GetDC(window);
  BitBlt(memory, 0, 0, width, height, shown, 0, 0, SRCCOPY);
  ReleaseDC(window, shown);
  GdiFlush();
  const auto* words = static_cast<const unsigned*>(bits);
  std::vector<unsigned> pixels(words, words + width * height);
  for (unsigned& pixel : pixels) pixel &= 0xFFFFFFu;
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

}  // namespace

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The windows placed on the window, such as a control active in place.
BOOL CALLBACK printChild(HWND child, LPARAM parent) {
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;
  RECT place{};
  GetWindowRect(child, &place);
  MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(parent), reinterpret_cast<POINT*>(&place),
                  2);
  std::printf("child at %ld,%ld size %ldx%ld%s\n", place.left, place.top, place.right - place.left,
              place.bottom - place.top, IsWindowVisible(child) ? "" : " hidden");
  return TRUE;
}

int main(int argc, char** argv) {
  std::string windowClass = "PixmuraHostForm", key;
  int first = 1;
  for (; first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-'; first += 2)
    (std::string(argv[first]) == "--key" ? key : windowClass) = argv[first + 1];
  const int given = argc - first;
  if (given != 1 && given < 3) {
    std::puts("usage: form_window_probe [--class CLASS] [--key KEY] TITLE [WIDTH HEIGHT [X,Y=RRGGBB ...]]");
    return 2;
  }
  const std::string title = argv[first];
  HWND window = shownWindow(wide(windowClass), wide(title));
  if (!window) {
    std::printf("no shown window titled \"%s\"\n", title.c_str());
    return 1;
  }
  if (given == 1) {
    std::printf("window \"%s\" shown\n", title.c_str());
    if (key.empty())
      PostMessageW(window, WM_CLOSE, 0, 0);
    else
      PostMessageW(window, WM_KEYDOWN, key == "q" ? 'Q' : VK_ESCAPE, 1);
    return 0;
  }
  const int width = std::atoi(argv[first + 1]);
  const int height = std::atoi(argv[first + 2]);
  RECT client{};
  GetClientRect(window, &client);
  bool good = client.right >= width && client.bottom == height;
  std::printf("window \"%s\": client area %ldx%ld\n", title.c_str(), client.right, client.bottom);
  EnumChildWindows(window, &printChild, reinterpret_cast<LPARAM>(window));
  if (good) {
    const int shown = client.right;
    const std::vector<unsigned> pixels = clientPixels(window, shown, height);
    for (int i = first + 3; i < argc; ++i) {
      ExpectedPixel expected{};
      if (std::sscanf(argv[i], "%d,%d=%x", &expected.x, &expected.y, &expected.rgb) != 3) return 2;
      const unsigned found = pixels[static_cast<std::size_t>(expected.y * shown + expected.x)];
      std::printf("pixel %d,%d: %06X\n", expected.x, expected.y, found);
      good &= found == expected.rgb;
    }
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return good ? 0 : 1;
}
