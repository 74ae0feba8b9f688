/*
 * Tells a picture's format by comparing its leading bytes with fixed signatures, and holds the
 * table that describes how each format is read. Every signature test goes through startsWith,
 * which also covers files too short to hold the signature. The signatures of different formats
 * exclude one another, so the order of the tests does not change the result.
 */
#include "platform/pictures/readers/picture_format.hpp"

#include <algorithm>
#include <string_view>

namespace pixmura::platform {

namespace {

// The length test must come first, since std::equal does not check the end of the content. A
// signature at 40 of four characters needs at least 44 bytes; a shorter file simply does not
// match. Casting the character to a byte makes values above 0x7F compare equal even where char is
// signed.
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
  // The sv suffix keeps the zero bytes. A plain literal would end at its first zero, leaving an
  // empty signature that matches every file.
  if (startsWith(content, "\0\0\x01\0"sv)) return PictureFormat::Icon;
  if (startsWith(content, "\0\0\x02\0"sv)) return PictureFormat::Cursor;
  if (startsWith(content, "\xD7\xCD\xC6\x9A"sv)) return PictureFormat::PlaceableWmf;
  if (isEmf(content)) return PictureFormat::Emf;
  return PictureFormat::Unknown;
}

// The table is static, so the span stays valid after the call. It has one row for each
// PictureFormat value, and its text has to be kept in step with the readers by hand.
std::span<const PictureFormatReading> pictureFormatReadings() {
  static constexpr PictureFormatReading kReadings[] = {
      {PictureFormat::Bmp, "BMP", "our reader: 1, 4 and 8 bits with palettes, RLE4 and RLE8, 16, 24 and 32 bits "
                                  "with bit fields, bottom-up and top-down, OS/2 headers", "the same reader"},
      {PictureFormat::Png, "PNG", "libpng: every colour type and depth, interlaced or not; 16-bit samples scaled to 8, alpha dropped",
       "the same, linked in"},
      {PictureFormat::Jpeg, "JPEG", "libjpeg-turbo: baseline and progressive; grey, YCbCr, CMYK",
       "the same, linked in"},
      {PictureFormat::Gif, "GIF", "giflib: the first frame on the logical screen", "the same, linked in"},
      {PictureFormat::Icon, "ICO", "our reader over the BMP and PNG readers: the entry nearest 32 x 32, "
                                   "the most bits among those; mask and alpha dropped", "the same reader"},
      {PictureFormat::Cursor, "CUR", "as ICO", "the same reader"},
      {PictureFormat::PlaceableWmf, "WMF (placeable)", "481",
       "OLE's pictures, after our header checks; sized from its frame at the screen's resolution"},
      {PictureFormat::Emf, "EMF", "481", "as WMF"},
      {PictureFormat::Unknown, "anything else", "481", "481"},
  };
  return kReadings;
}

}  // namespace pixmura::platform
