/*
 * Checks a metafile's header without reading its drawing records. checkMetafileHeader picks the
 * check by the file's signature, and each check compares the sizes the header claims with the
 * file's real size. The frame is then converted to pixels at 96 per inch and passed to checkFrame,
 * which tests it against the size limits and the decode budget.
 */
#include "platform/pictures/readers/metafile_header.hpp"

#include <cstdint>

#include "platform/pictures/picture_limits.hpp"
#include "platform/pictures/readers/byte_reader.hpp"
#include "platform/pictures/readers/picture_format.hpp"

namespace pixmura::platform {
namespace {

constexpr std::int64_t kPixelsPerInch = 96;
constexpr std::int64_t kHimetricPerInch = 2540;
constexpr std::uint64_t kPlaceableHeaderSize = 22;
constexpr std::uint64_t kEmfHeaderSize = 88;

void checkFrame(std::int64_t width, std::int64_t height, std::size_t fileBytes) {
  checkPictureSize(width, height);
  DecodeBudget(fileBytes).reserve(pixelBytes(width, height));
}

// The bounding box is in units of `inch` per inch; then the plain metafile
// header, whose size in 16-bit words must fit in the file.
void checkPlaceableWmf(const ByteReader& file) {
  // The corners are signed 16-bit values subtracted in 64 bits, so even 32767 - (-32768) = 65535
  // keeps its value.
  const std::int64_t width = std::int64_t{static_cast<std::int16_t>(file.u16(10))} -
                             static_cast<std::int16_t>(file.u16(6));
  const std::int64_t height = std::int64_t{static_cast<std::int16_t>(file.u16(12))} -
                              static_cast<std::int16_t>(file.u16(8));
  const std::uint16_t inch = file.u16(14);
  const std::uint16_t type = file.u16(kPlaceableHeaderSize);
  const std::uint16_t headerWords = file.u16(kPlaceableHeaderSize + 2);
  const std::uint64_t words = file.u32(kPlaceableHeaderSize + 6);
  const std::uint64_t largestRecord = file.u32(kPlaceableHeaderSize + 12);
  // The words are counted from the plain header, after the 22 placeable bytes. Doubling happens in
  // 64 bits and cannot wrap. An inch of 0 must be refused here because the conversion below
  // divides by it.
  if (inch == 0 || width <= 0 || height <= 0 || (type != 1 && type != 2) || headerWords != 9 ||
      words < headerWords || !file.holds(kPlaceableHeaderSize, words * 2) || largestRecord > words)
    rejectPicture();
  // A box 2880 wide at 1440 units per inch gives 2880 * 96 / 1440 = 192 pixels; division rounds
  // down, so a tiny box can come to 0.
  checkFrame(width * kPixelsPerInch / inch, height * kPixelsPerInch / inch, file.size());
}

// The frame is in hundredths of a millimetre, HIMETRIC.
void checkEmf(const ByteReader& file) {
  const std::uint32_t headerBytes = file.u32(4);
  const std::int64_t width = std::int64_t{file.i32(32)} - file.i32(24);
  const std::int64_t height = std::int64_t{file.i32(36)} - file.i32(28);
  const std::uint32_t bytes = file.u32(48);
  const std::uint32_t records = file.u32(52);
  if (headerBytes < kEmfHeaderSize || headerBytes > bytes || !file.holds(0, bytes) || records < 2 ||
      width <= 0 || height <= 0)
    rejectPicture();
  // 2540 units are one inch, so a frame 5080 wide gives 192 pixels.
  checkFrame(width * kPixelsPerInch / kHimetricPerInch, height * kPixelsPerInch / kHimetricPerInch,
             file.size());
}

}  // namespace

void checkMetafileHeader(std::span<const std::byte> content) {
  const ByteReader file(content);
  switch (sniffPictureFormat(content)) {
    case PictureFormat::PlaceableWmf: return checkPlaceableWmf(file);
    case PictureFormat::Emf: return checkEmf(file);
    default: rejectPicture();
  }
}

}  // namespace pixmura::platform
