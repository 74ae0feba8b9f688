/*
 * Names a file's format by comparing its first bytes with fixed signatures; content matching none,
 * empty content included, is Unknown.
 */
#include "platform/pictures/portable/picture_format.hpp"

#include <algorithm>
#include <string_view>

namespace pixmura::platform {

namespace {

bool startsWith(std::span<const std::byte> content, std::string_view signature) {
  // The size test must come first: std::equal gets no end for content and would read past a file
  // shorter than the signature.
  return content.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), content.begin(),
                    [](char s, std::byte b) { return static_cast<std::byte>(s) == b; });
}

}  // namespace

PictureFormat sniffPictureFormat(std::span<const std::byte> content) {
  if (startsWith(content, "BM")) return PictureFormat::Bmp;
  if (startsWith(content, "\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (startsWith(content, "\xFF\xD8\xFF")) return PictureFormat::Jpeg;
  if (startsWith(content, "GIF87a") || startsWith(content, "GIF89a")) return PictureFormat::Gif;
  return PictureFormat::Unknown;
}

}  // namespace pixmura::platform
