/*
 * Picks one image from an icon or cursor directory and decodes it with the reader for its kind.
 * chosenEntry walks the directory and keeps the entry that better ranks first. decodeIcon then
 * cuts that entry's bytes out of the file. PNG data goes on as it stands; anything else is taken
 * for a headerless bitmap, which bmpOfEntry turns into a BMP file in memory.
 */
#include "platform/pictures/readers/icon_reader.hpp"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pictures/readers/bmp_decoder.hpp"
#include "platform/pictures/readers/byte_reader.hpp"
#include "platform/pictures/readers/picture_format.hpp"
#include "platform/pictures/readers/png_codec.hpp"

namespace pixmura::platform {
namespace {

constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;
constexpr std::uint64_t kFileHeaderSize = 14;
constexpr int kScreenIconSide = 32;

struct Entry {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// A side is one byte, so 0 stands for 256. The file stores the length at 8 before the offset at
// 12, while Entry takes the offset first.
Entry entryAt(const ByteReader& file, std::uint64_t at) {
  const auto side = [&](std::uint64_t offset) { return file.u8(offset) == 0 ? 256 : file.u8(offset); };
  return {side(at), side(at + 1), file.u16(at + 6), file.u32(at + 12), file.u32(at + 8)};
}

int distance(const Entry& e) { return std::abs(e.width - kScreenIconSide) + std::abs(e.height - kScreenIconSide); }

// At equal distance more bits win: 16 x 16 and 48 x 48 are both 32 away, so depth decides. Both
// comparisons are strict, so a full tie keeps the earlier entry.
bool better(const Entry& a, const Entry& b) {
  return distance(a) != distance(b) ? distance(a) < distance(b) : a.bitCount > b.bitCount;
}

Entry chosenEntry(const ByteReader& file) {
  const std::uint16_t count = file.u16(4);
  if (count == 0) rejectPicture();
  Entry chosen = entryAt(file, kDirectorySize);
  for (std::uint16_t i = 1; i < count; ++i) {
    const Entry e = entryAt(file, kDirectorySize + i * kEntrySize);
    if (better(e, chosen)) chosen = e;
  }
  return chosen;
}

void put32(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(value >> (8 * i));
}

// The entry's bitmap as a BMP file: a file header in front, and the info header's
// height, which counts the AND mask's rows too, halved.
std::vector<std::byte> bmpOfEntry(std::span<const std::byte> image) {
  const ByteReader dib(image);
  const std::uint32_t headerSize = dib.u32(0);
  // The fields read below have these places only in headers of 40 bytes or more.
  if (headerSize < 40) rejectPicture();
  const int bitCount = dib.u16(14);
  const std::uint32_t compression = dib.u32(16);
  const std::uint32_t used = dib.u32(32);
  const std::uint64_t colours = used != 0 ? used : (bitCount <= 8 ? std::uint64_t{1} << bitCount : 0);
  // A 40-byte header with compression 3 is followed by three 4-byte colour masks; longer headers
  // hold them inside.
  const std::uint64_t masks = headerSize == 40 && compression == 3 ? 12 : 0;
  // For example, 8 bits with no colour count gives 14 + 40 + 0 + 256 * 4 = 1078.
  const std::uint64_t dataOffset = kFileHeaderSize + headerSize + masks + colours * 4;
  std::vector<std::byte> bmp(kFileHeaderSize + image.size());
  bmp[0] = std::byte{'B'};
  bmp[1] = std::byte{'M'};
  put32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  put32(bmp, 10, static_cast<std::uint32_t>(dataOffset));
  std::copy(image.begin(), image.end(), bmp.begin() + kFileHeaderSize);
  // A 32-row icon stores 64 here.
  put32(bmp, kFileHeaderSize + 8, static_cast<std::uint32_t>(dib.i32(8) / 2));
  put32(bmp, kFileHeaderSize + 20, 0);  // the image size would count the mask
  return bmp;
}

}  // namespace

DecodedPixels decodeIcon(std::span<const std::byte> content) {
  const ByteReader file(content);
  const Entry entry = chosenEntry(file);
  const std::span<const std::byte> image = file.bytes(entry.offset, entry.length);
  if (sniffPictureFormat(image) == PictureFormat::Png) return decodePng(image);
  // Has to come before bmpOfEntry, which allocates this many bytes.
  DecodeBudget(content.size()).reserve(kFileHeaderSize + image.size());  // the copy made beside the file
  return decodeBmp(bmpOfEntry(image));
}

}  // namespace pixmura::platform
