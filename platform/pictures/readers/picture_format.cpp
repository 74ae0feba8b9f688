#include "platform/pictures/readers/picture_format.hpp"

#include <algorithm>
#include <string_view>

namespace pixmura::platform {

namespace {

bool startsWith(std::span<const std::byte> content, std::string_view signature, std::size_t at = 0) {
  return content.size() >= at + signature.size() &&
         std::equal(signature.begin(), signature.end(), content.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char s, std::byte b) { return static_cast<std::byte>(s) == b; });
}

// An enhanced metafile starts with its header record (type 1) and its signature at 40.
bool isEmf(std::span<const std::byte> content) {
  using namespace std::string_view_literals;
  return startsWith(content, "\x01\0\0\0"sv) && startsWith(content, " EMF", 40);
}

}  // namespace

PictureFormat sniffPictureFormat(std::span<const std::byte> content) {
  if (startsWith(content, "BM")) return PictureFormat::Bmp;
  if (startsWith(content, "\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (startsWith(content, "\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  if (startsWith(content, "GIF87a") || startsWith(content, "GIF89a")) return PictureFormat::Gif;
  using namespace std::string_view_literals;
  if (startsWith(content, "\0\0\x01\0"sv)) return PictureFormat::Icon;
  if (startsWith(content, "\0\0\x02\0"sv)) return PictureFormat::Cursor;
  if (startsWith(content, "\xD7\xCD\xC6\x9A"sv)) return PictureFormat::PlaceableWmf;
  if (isEmf(content)) return PictureFormat::Emf;
  return PictureFormat::Unknown;
}

}  // namespace pixmura::platform
