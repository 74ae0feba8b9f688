#pragma once
// Which codec reads a file, told from its first bytes alone.
#include <cstddef>
#include <span>

namespace pixmura::platform {

enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif };

PictureFormat sniffPictureFormat(std::span<const std::byte> content);

}  // namespace pixmura::platform
