#include "platform/dialogs/win32/window_icon.hpp"

#include <vector>

#include "platform/dialogs/win32/module_instance.hpp"
#include "platform/pictures/win32/picture_rendering.hpp"

namespace pixmura::platform {
namespace {

// Monochrome rows are padded to 16 bits.
std::size_t monochromeBytes(const WindowIcon& icon) {
  return static_cast<std::size_t>((icon.width + 15) / 16 * 2) * static_cast<std::size_t>(icon.height);
}

// Every pixel kept from the screen: an AND mask of ones over black.
HICON blankIcon(const WindowIcon& icon) {
  const std::vector<BYTE> keep(monochromeBytes(icon), 0xFF), black(monochromeBytes(icon), 0x00);
  return CreateIcon(moduleInstance(), icon.width, icon.height, 1, 1, keep.data(), black.data());
}

// The picture drawn at the icon's size, every pixel opaque.
HICON pictureIcon(const WindowIcon& icon) {
  HDC screen = GetDC(nullptr);
  HBITMAP color = CreateCompatibleBitmap(screen, icon.width, icon.height);
  ReleaseDC(nullptr, screen);
  const std::vector<BYTE> opaque(monochromeBytes(icon), 0x00);
  HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, opaque.data());
  HICON result = nullptr;
  if (color && mask) {
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ before = SelectObject(memory, color);
    renderPicture(*icon.image, memory, icon.width, icon.height);
    SelectObject(memory, before);
    DeleteDC(memory);
    ICONINFO info{TRUE, 0, 0, mask, color};
    result = CreateIconIndirect(&info);
  }
  if (color) DeleteObject(color);
  if (mask) DeleteObject(mask);
  return result;
}

}  // namespace

HICON windowIconOf(const WindowIcon& icon) {
  if (icon.width <= 0 || icon.height <= 0) return nullptr;
  return icon.image ? pictureIcon(icon) : blankIcon(icon);
}

}  // namespace pixmura::platform
