#pragma once
// Which codec reads a file, told from its first bytes alone.
#include <cstddef>
#include <span>
#include <string_view>

namespace pixmura::platform {

// Our readers read Bmp to Cursor; metafiles only the system's pictures draw.
enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif, Icon, Cursor, PlaceableWmf, Emf };

PictureFormat sniffPictureFormat(std::span<const std::byte> content);

// What each build makes of a format, for the reference page.
struct PictureFormatReading {
  PictureFormat format;
  std::string_view name;
  std::string_view portable;  // what the Linux build reads, or "481"
  std::string_view windows;
};
std::span<const PictureFormatReading> pictureFormatReadings();

}  // namespace pixmura::platform
