// Icons and cursors: the entry a host shows, read by the BMP or PNG reader.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/pictures/readers/png_codec.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {
namespace {

using Bytes = std::vector<std::byte>;

const ExpectedError kInvalidPicture{481, "Invalid picture"};

void put(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

// A 32-bit entry: the colours bottom-up with the given alpha, then an AND mask
// leaving out the top-left pixel.
Bytes bmpEntry32(const PixelGrid& grid, std::uint8_t alpha) {
  const auto w = static_cast<std::uint32_t>(grid.width()), h = static_cast<std::uint32_t>(grid.height());
  Bytes out;
  for (std::uint32_t v : {40u, w, 2 * h}) put(out, v, 4);
  put(out, 1, 2);
  put(out, 32, 2);
  for (int i = 0; i < 6; ++i) put(out, 0, 4);
  for (std::uint32_t y = h; y-- > 0;)
    for (ColorRef c : grid.rows[y])
      put(out, platform::blueOf(c) | platform::greenOf(c) << 8 | platform::redOf(c) << 16 | alpha << 24, 4);
  for (std::uint32_t y = h; y-- > 0;) put(out, y == 0 ? 0x80 : 0, 4);
  return out;
}

// An 8-bit entry with a palette of exactly two colours (its used-colours count
// decides where the pixels start), one row of indices.
Bytes bmpEntry8(ColorRef first, ColorRef second, const std::vector<std::uint8_t>& indices) {
  Bytes out;
  for (std::uint32_t v : {40u, static_cast<std::uint32_t>(indices.size()), 2u}) put(out, v, 4);
  put(out, 1, 2);
  put(out, 8, 2);
  for (std::uint32_t v : {0u, 0u, 0u, 0u, 2u, 0u}) put(out, v, 4);
  for (ColorRef c : {first, second})
    put(out, platform::blueOf(c) | platform::greenOf(c) << 8 | platform::redOf(c) << 16, 4);
  for (std::size_t i = 0; i < (indices.size() + 3) / 4 * 4; ++i) put(out, i < indices.size() ? indices[i] : 0, 1);
  put(out, 0, 4);  // the mask's row
  return out;
}

Bytes pngEntry(const PixelGrid& grid) {
  std::vector<platform::PixelWord> words;
  for (const auto& row : grid.rows)
    for (ColorRef c : row) words.push_back(platform::pixelWordOf(c));
  return platform::encodePng({words.data(), grid.width(), grid.height(), grid.width()});
}

struct Entry {
  int side;  // in the directory, 256 written as 0
  int bitCount;
  Bytes image;
};

Bytes iconFile(const std::vector<Entry>& entries, int kind = 1) {
  Bytes out;
  for (int v : {0, kind, static_cast<int>(entries.size())}) put(out, static_cast<std::uint32_t>(v), 2);
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
  for (const Entry& e : entries) {
    put(out, static_cast<std::uint32_t>(e.side % 256), 1);
    put(out, static_cast<std::uint32_t>(e.side % 256), 1);
    put(out, 0, 2);
    put(out, 1, 2);
    put(out, static_cast<std::uint32_t>(e.bitCount), 2);
    put(out, static_cast<std::uint32_t>(e.image.size()), 4);
    put(out, offset, 4);
    offset += static_cast<std::uint32_t>(e.image.size());
  }
  for (const Entry& e : entries) out.insert(out.end(), e.image.begin(), e.image.end());
  return out;
}

PixelGrid decoded(const Bytes& file) { return gridOf(platform::pixelsOf(*platform::decodePicture(file))); }

const PixelGrid kFace{{R, G, B}, {C, M, Y}};

TEST(IconReader, ReadsTheStoredColoursOfEveryKindOfEntry) {
  const struct {
    const char* name;
    Bytes file;
    PixelGrid expected;
  } cases[] = {
      // The mask and the alpha are dropped: the masked corner keeps its colour.
      {"32-bit, opaque", iconFile({{3, 32, bmpEntry32(kFace, 255)}}), kFace},
      {"32-bit, transparent", iconFile({{3, 32, bmpEntry32(kFace, 0)}}), kFace},
      {"8-bit, two colours", iconFile({{3, 8, bmpEntry8(O, P, {1, 0, 1})}}), PixelGrid{{P, O, P}}},
      {"PNG", iconFile({{3, 32, pngEntry(kFace)}}), kFace},
      {"cursor", iconFile({{3, 32, bmpEntry32(kFace, 255)}}, 2), kFace},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(c.file), c.expected) << c.name;
}

// Each entry's picture is one pixel of its own colour, so the colour names the
// entry read; the directory's sizes decide.
TEST(IconReader, TakesTheEntryNearestThirtyTwoPixelsWithTheMostBits) {
  const auto dot = [](ColorRef c) { return pngEntry(PixelGrid{{c}}); };
  const struct {
    const char* name;
    std::vector<Entry> entries;
    ColorRef expected;
  } cases[] = {
      {"nearest size", {{16, 32, dot(R)}, {48, 32, dot(G)}, {32, 32, dot(B)}, {256, 32, dot(C)}}, B},
      {"most bits at that size", {{32, 8, dot(R)}, {32, 32, dot(G)}, {32, 4, dot(B)}}, G},
      {"the first of equals", {{24, 32, dot(R)}, {40, 32, dot(G)}}, R},
      {"256 written as 0", {{0, 32, dot(R)}, {128, 32, dot(G)}}, G},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(iconFile(c.entries)), PixelGrid{{c.expected}}) << c.name;
}

TEST(IconReader, RefusesDirectoriesAndEntriesItCannotRead) {
  const Bytes good = iconFile({{3, 32, bmpEntry32(kFace, 255)}});
  Bytes core = iconFile({{3, 32, bmpEntry32(kFace, 255)}});
  core[22] = std::byte{12};  // a core header: icons have none
  Bytes pastEnd = good;
  pastEnd[18] = std::byte{0xFF};  // the entry's offset
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"no entries", iconFile({})},
      {"cut in the directory", Bytes(good.begin(), good.begin() + 12)},
      {"cut in the image", Bytes(good.begin(), good.end() - 10)},
      {"entry past the end", pastEnd},
      {"core header", core},
      {"neither BMP nor PNG", iconFile({{3, 32, Bytes(64, std::byte{0x41})}})},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(raises([&] { platform::decodePicture(c.file); }, kInvalidPicture)) << c.name;
}

}  // namespace
}  // namespace pixmura::testing
