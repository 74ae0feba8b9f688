// Looks at pixmura.exe's form window from another process, as a user sees it:
// waits for the shown window with the title given, checks that its client area
// holds the form (a window is at least as wide as its caption) and the form's
// pixels there (through PrintWindow), then closes it as the user would.
//   form_window_probe TITLE WIDTH HEIGHT [X,Y=RRGGBB ...]
// Prints what it found; exits with 0 when everything is as given.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ExpectedPixel {
  int x;
  int y;
  unsigned rgb;  // 0xRRGGBB
};

HWND shownWindow(const std::wstring& title) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    HWND window = FindWindowW(L"PixmuraHostForm", title.c_str());
    if (window && IsWindowVisible(window)) return window;
    Sleep(100);
  }
  return nullptr;
}

// The client area's pixels, 0xRRGGBB, rows top-down.
std::vector<unsigned> clientPixels(HWND window, int width, int height) {
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = width;
  format.bmiHeader.biHeight = -height;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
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

int main(int argc, char** argv) {
  if (argc < 4) {
    std::puts("usage: form_window_probe TITLE WIDTH HEIGHT [X,Y=RRGGBB ...]");
    return 2;
  }
  const std::string title = argv[1];
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  HWND window = shownWindow(std::wstring(title.begin(), title.end()));
  if (!window) {
    std::printf("no shown window titled \"%s\"\n", title.c_str());
    return 1;
  }
  RECT client{};
  GetClientRect(window, &client);
  bool good = client.right >= width && client.bottom == height;
  std::printf("window \"%s\": client area %ldx%ld\n", title.c_str(), client.right, client.bottom);
  if (good) {
    const int shown = client.right;
    const std::vector<unsigned> pixels = clientPixels(window, shown, height);
    for (int i = 4; i < argc; ++i) {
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
