#pragma once
// Which codec reads a file, told from its first bytes alone.
#include <cstddef>
#include <span>

namespace pixmura::platform {

// Our readers read Bmp to Cursor; metafiles only the system's pictures draw.
enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif, Icon, Cursor, PlaceableWmf, Emf };

PictureFormat sniffPictureFormat(std::span<const std::byte> content);

}  // namespace pixmura::platform
