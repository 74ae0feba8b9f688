// The BMP reader on small files built here: each header and pixel format, run
// lengths, bit-field scaling, and files that must be refused.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

using platform::decodePicture;

// What goes into a BMP file; the builder lays out headers, masks and palette.
struct BmpFile {
  // Chooses the layout in build: 12 is the old core header with 16-bit sizes and three-byte
  // palette entries, 40 the common one, and 124 a version 5 header with room for the masks.
  std::uint32_t headerSize = 40;
  std::int32_t width = 0;
  // Negative for rows stored from the top down; otherwise the bottom row comes first in data.
  std::int32_t height = 0;
  std::uint16_t bitCount = 8;
  // 0 is uncompressed, 1 is run lengths of 8-bit indexes, 2 of 4-bit indexes, and 3 means the
  // masks say where each channel lies.
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> masks = {};    // after a 40-byte header, or inside a longer one
  std::vector<ColorRef> palette = {};     // written in the header's entry size
  // Includes the zero bytes that fill each uncompressed row to a multiple of four; build adds
  // none.
  std::vector<std::uint8_t> data = {};    // the pixel data as stored
  std::uint16_t planes = 1;
  // Zero stands for the full number of colours of the bit depth. It is written as given and need
  // not agree with palette.
  std::uint32_t colorsUsed = 0;
  std::uint32_t sizeImage = 0;
  // Pixels per metre, written for both directions; 2835 is about 72 per inch.
  std::uint32_t density = 2835;
};

class Bytes {
 public:
  // Keeps the low eight bits only, which is what lets u16 and u32 pass on a shifted value without
  // masking it.
  void u8(std::uint32_t v) { out.push_back(static_cast<std::byte>(v)); }
  // Low byte first, as BMP stores its numbers: 0x1234 becomes 34 12. The comma operator fixes the
  // order of the two calls, and u32 relies on it in the same way.
  void u16(std::uint32_t v) { u8(v), u8(v >> 8); }
  void u32(std::uint32_t v) { u16(v), u16(v >> 16); }
  std::vector<std::byte> out;
};

// Writes the fields as given, without checking that they agree, so that a test can claim a size,
// depth or colour count that the data does not support. Only the offsets are worked out, from the
// header size, the masks and the palette actually present.
std::vector<std::byte> build(const BmpFile& f) {
  const bool core = f.headerSize == 12;
  const std::size_t entrySize = core ? 3 : 4;
  // Behind a 40-byte header the masks are extra bytes and move the pixel data. In a longer header
  // they fall inside its own size, so counting them here would put the offset too far.
  const std::size_t masksAfterHeader = f.headerSize == 40 ? f.masks.size() * 4 : 0;
  // 14 is the size of the file header. For kGood this is 14 + 40 + 0 + 2 * 4 = 62, and its four
  // data bytes make a file of 66.
  const std::size_t offset = 14 + f.headerSize + masksAfterHeader + f.palette.size() * entrySize;
  Bytes b;
  b.u8('B'), b.u8('M');
  b.u32(static_cast<std::uint32_t>(offset + f.data.size()));
  b.u32(0);
  b.u32(static_cast<std::uint32_t>(offset));
  b.u32(f.headerSize);
  if (core) {
    // The core header has 16-bit sizes and ends after the bit count, so it has no room for
    // compression, density or a colour count.
    b.u16(static_cast<std::uint32_t>(f.width)), b.u16(static_cast<std::uint32_t>(f.height));
    b.u16(f.planes), b.u16(f.bitCount);
  } else {
    // Collected apart from the file so that its length can be set below. A negative height turns
    // into its two's complement bits in the cast.
    Bytes info;
    info.u32(static_cast<std::uint32_t>(f.width)), info.u32(static_cast<std::uint32_t>(f.height));
    info.u16(f.planes), info.u16(f.bitCount);
    info.u32(f.compression), info.u32(f.sizeImage), info.u32(f.density), info.u32(f.density);
    info.u32(f.colorsUsed), info.u32(0);
    for (std::uint32_t m : f.masks) info.u32(m);
    // The header's size field is already in b, hence the 4 less. The fields above make 36 bytes,
    // just right for a 40-byte header; a 16-byte header is cut after the bit count, and one of 124
    // is filled up with zeros behind the masks.
    info.out.resize(f.headerSize - 4 + masksAfterHeader);
    b.out.insert(b.out.end(), info.out.begin(), info.out.end());
  }
  for (ColorRef c : f.palette) {
    // Palette entries are stored blue, green, red, and all but the core header add a fourth,
    // unused byte.
    b.u8(platform::blueOf(c)), b.u8(platform::greenOf(c)), b.u8(platform::redOf(c));
    if (!core) b.u8(0);
  }
  for (std::uint8_t v : f.data) b.u8(v);
  return b.out;
}

// The whole way from description to pixels: build the file, decode it and lay the pixels out in
// rows from the top.
PixelGrid decoded(const BmpFile& f) { return gridOf(pixelsOf(*decodePicture(build(f)))); }

::testing::AssertionResult refused(const BmpFile& f) {
  return raises([&] { decodePicture(build(f)); }, {481, "Invalid picture"});
}

// ---- pixel formats -------------------------------------------------------------

struct FormatCase {
  const char* name;
  BmpFile file;
  PixelGrid expected;
};

// GoogleTest finds this by the type of its argument and shows the name in place of a dump of the
// struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

// Rows in data start at the bottom unless the height is negative, while expected starts at the
// top. In OneBitBottomUp the first byte holds the bits 0, 1, 0, so R, G, R is the bottom row and
// stands last. In Rle4AlternatesNibbles the run of 3 over 0x12 gives the indexes 1, 2, 1, and the
// literal of 3 then takes 3, 1, 2 from the nibbles of 0x31 and 0x20.
const std::vector<FormatCase> kFormats = {
    {"OneBitBottomUp",
     {.width = 3, .height = 2, .bitCount = 1, .palette = {R, G},
      .data = {0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0}},
     {{G, R, G}, {R, G, R}}},
    {"TwoBit",
     {.width = 3, .height = 1, .bitCount = 2, .palette = {R, G, B, W}, .data = {0b11100100, 0, 0, 0}},
     {{W, B, G}}},
    {"FourBitOddWidth",
     {.width = 3, .height = 2, .bitCount = 4, .palette = {R, G, B},
      .data = {0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0}},
     {{B, G, R}, {R, G, B}}},
    {"EightBitTopDown",
     {.width = 2, .height = -2, .bitCount = 8, .palette = {R, G, B, W}, .data = {0, 1, 0, 0, 2, 3, 0, 0}},
     {{R, G}, {B, W}}},
    {"ColoursUsedShortensThePalette",
     {.width = 2, .height = 1, .bitCount = 8, .palette = {M, C}, .data = {1, 0, 0, 0}, .colorsUsed = 2},
     {{C, M}}},
    {"CoreHeaderWithThreeBytePalette",
     {.headerSize = 12, .width = 2, .height = 1, .bitCount = 4, .palette = {Y, P}, .data = {0x10, 0, 0, 0}},
     {{P, Y}}},
    {"ShortOs2Header",
     {.headerSize = 16, .width = 2, .height = 1, .bitCount = 1, .palette = {K, O}, .data = {0x80, 0, 0, 0}},
     {{O, K}}},
    {"TwentyFourBitRowPadding",
     {.width = 1, .height = 2, .bitCount = 24, .data = {0xFF, 0, 0, 0, 0x00, 0x80, 0xFF, 0}},
     {{O}, {B}}},
    {"SixteenBitDefaultIs555",
     {.width = 2, .height = 1, .bitCount = 16, .data = {0xFF, 0x7F, 0x01, 0x40}},
     // 1 of 31 in blue scales to 8; 16 of 31 in red to 132
     {{W, platform::rgb(132, 0, 8)}}},
    {"SixteenBit565",
     {.width = 2, .height = 1, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F},
      .data = {0xE0, 0x07, 0x1F, 0xF8}},
     {{G, M}}},
    {"ThirtyTwoBitIgnoresTheFourthByte",
     {.width = 1, .height = 1, .bitCount = 32, .data = {0x10, 0x20, 0x30, 0xFF}},
     {{platform::rgb(0x30, 0x20, 0x10)}}},
    {"TenBitMasksInAVersion5Header",
     {.headerSize = 124, .width = 2, .height = 1, .bitCount = 32, .compression = 3,
      .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
      // red 1023, green 512, blue 0; then blue 3 alone (3 of 1023 is 0.75 of 255)
      .data = {0x00, 0x00, 0xF8, 0x3F, 0x03, 0, 0, 0}},
     {{platform::rgb(255, 128, 0), platform::rgb(0, 0, 1)}}},
    {"OneBitMasks",
     {.width = 2, .height = 1, .bitCount = 16, .compression = 3, .masks = {0x4, 0x2, 0x1},
      .data = {0x05, 0x00, 0x02, 0x00}},
     {{M, G}}},
    {"Rle8RunsLiteralsDeltaAndEndOfLine",
     // bottom row: run of 2 x index 1, literal 3,2,1 (padded), end of line;
     // top row: delta right 1, run of 1 x index 2, end of bitmap
     {.width = 5, .height = 2, .bitCount = 8, .compression = 1, .palette = {K, R, G, B},
      .data = {2, 1, 0, 3, 3, 2, 1, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1}},
     {{K, G, K, K, K}, {R, R, B, G, R}}},
    {"Rle4AlternatesNibbles",
     {.width = 6, .height = 1, .bitCount = 4, .compression = 2, .palette = {K, R, G, B},
      .data = {3, 0x12, 0, 3, 0x31, 0x20, 0, 1}},
     {{R, G, R, B, R, G}}},
    {"RleEndingEarlyLeavesIndexZero",
     {.width = 2, .height = 2, .bitCount = 8, .compression = 1, .palette = {W, R}, .data = {1, 1, 0, 1}},
     {{W, W}, {R, W}}},
};

class BmpFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BmpFormats, DecodeToTheExpectedPixels) { EXPECT_EQ(decoded(GetParam().file), GetParam().expected); }

// The case's name becomes part of the test's name, so it must be unique in the list and contain
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(BmpDecoder, BmpFormats, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// Every width of n-bit channel scales 0 to 0 and its maximum to 255, and in between
// to the nearest of 256 levels.
TEST(BmpDecoder, ChannelsOfEveryWidthScaleToEightBits) {
  for (int bits = 1; bits <= 16; ++bits) {
    // The largest value of the channel and also its mask, as red starts at bit 0. For one bit it
    // is 1, and the four values tried are then just 0 and 1 repeated.
    const std::uint32_t max = (1u << bits) - 1;
    for (std::uint32_t v : {0u, 1u, max / 2, max}) {
      // red in the low bits; green and blue get the top bit each and stay 0
      BmpFile f{.width = 1, .height = 1, .bitCount = 32, .compression = 3,
                .masks = {max, 0x40000000u, 0x80000000u}};
      // No value has more than 16 bits, so two bytes hold it. The upper two stay zero, and with
      // them the green and blue bits.
      f.data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), 0, 0};
      // The cast cuts off the fraction, so adding 0.5 rounds to the nearest level. With 5 bits, 1
      // gives 8.23 and becomes 8, and 15 gives 123.39 and becomes 123.
      const auto expected = static_cast<std::uint8_t>((v * 255.0) / max + 0.5);
      EXPECT_EQ(decoded(f), (PixelGrid{{platform::rgb(expected, 0, 0)}})) << bits << " bits, value " << v;
    }
  }
}

// ---- refused files -------------------------------------------------------------

struct RefusedCase {
  const char* name;
  BmpFile file;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// One row of two indexes and two bytes of padding. It must be defined before kRefused, whose cases
// copy it while the program starts.
const BmpFile kGood{.width = 2, .height = 1, .bitCount = 8, .palette = {R, G}, .data = {0, 1, 0, 0}};

// Changes a copy of the valid file, so a case differs from it only in what it names and the
// refusal can be put down to that.
BmpFile with(auto&& change) {
  BmpFile f = kGood;
  change(f);
  return f;
}

// The cases built with with break one property of kGood, and the others spell out a file of their
// own. PixelDataCutShort loses only a padding byte, yet a row must be there in full. The masks
// 0xF800 and 0x0FE0 overlap in the bit 0x0800, and 0x1F0000 lies above the 16 bits of a pixel.
// Among the run lengths, RleWritingAboveTheTop ends the only row and then writes one more pixel,
// and RleCutShort stops without an end-of-bitmap mark.
const std::vector<RefusedCase> kRefused = {
    {"UnknownHeaderSize", with([](BmpFile& f) { f.headerSize = 44; })},
    {"TwoPlanes", with([](BmpFile& f) { f.planes = 2; })},
    {"ZeroWidth", with([](BmpFile& f) { f.width = 0; })},
    {"NegativeWidth", with([](BmpFile& f) { f.width = -2; })},
    {"ZeroHeight", with([](BmpFile& f) { f.height = 0; })},
    {"WiderThanAPictureMayBe", with([](BmpFile& f) { f.width = 32768; })},
    {"SixtyFourBits", with([](BmpFile& f) { f.bitCount = 64; })},
    {"ThreeBits", with([](BmpFile& f) { f.bitCount = 3; })},
    {"EmbeddedJpeg", with([](BmpFile& f) { f.compression = 4; })},
    {"Rle8WithFourBits", with([](BmpFile& f) { f.compression = 1, f.bitCount = 4; })},
    {"IndexBeyondThePalette", with([](BmpFile& f) { f.data[1] = 2; })},
    {"MoreColoursThanTheDepthAllows", with([](BmpFile& f) { f.bitCount = 1, f.colorsUsed = 3; })},
    {"PixelDataCutShort", with([](BmpFile& f) { f.data.resize(3); })},
    {"ImageSizeBeyondTheFile", with([](BmpFile& f) { f.sizeImage = 100; })},
    {"ImpossibleDensity", with([](BmpFile& f) { f.density = 30'000'000; })},
    {"OverlappingMasks",
     {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x0FE0, 0x1F}, .data = {0, 0, 0, 0}}},
    {"MaskWithAGap",
     {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = {0xF100, 0x07E0, 0x1F}, .data = {0, 0, 0, 0}}},
    {"EmptyMask",
     {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0}, .data = {0, 0, 0, 0}}},
    {"MaskWiderThanThePixel",
     {.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = {0x1F0000, 0x07E0, 0x1F}, .data = {0, 0, 0, 0}}},
    {"RleRunPastTheRow",
     {.width = 2, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {3, 0, 0, 1}}},
    {"RleLiteralPastTheRow",
     {.width = 2, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {0, 3, 0, 0, 0, 0, 0, 1}}},
    {"RleDeltaPastTheRow",
     {.width = 2, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {0, 2, 3, 0, 0, 1}}},
    {"RleDeltaPastTheTop",
     {.width = 2, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {0, 2, 0, 2, 0, 1}}},
    {"RleWritingAboveTheTop",
     {.width = 1, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {1, 0, 0, 0, 1, 0, 0, 1}}},
    {"RleIndexBeyondThePalette",
     {.width = 1, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {1, 1, 0, 1}}},
    {"RleCutShort",
     {.width = 2, .height = 2, .bitCount = 8, .compression = 1, .palette = {R}, .data = {2, 0, 0, 0}}},
    {"RleLiteralCutShort",
     {.width = 4, .height = 1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {0, 4, 0, 0}}},
    {"RleTopDown",
     {.width = 1, .height = -1, .bitCount = 8, .compression = 1, .palette = {R}, .data = {1, 0, 0, 1}}},
};

class RefusedBmp : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBmp, IsAnInvalidPicture) { EXPECT_TRUE(refused(GetParam().file)); }

INSTANTIATE_TEST_SUITE_P(BmpDecoder, RefusedBmp, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// If the base file itself were refused, the cases built from it would pass whatever they changed.
TEST(BmpDecoder, TheGoodBaseFileOfTheRefusedCasesDecodes) { EXPECT_EQ(decoded(kGood), (PixelGrid{{R, G}})); }

// Every prefix of a valid file is refused cleanly (never read past its end).
TEST(BmpDecoder, EveryTruncationIsRefused) {
  // An indexed file, one with masks inside a long header, and one with run lengths, so that the
  // cut falls into every kind of section. In the second, three 16-bit pixels take 6 bytes, filled
  // up to 8 a row, which makes 16 for two rows.
  const BmpFile files[] = {
      kGood,
      {.headerSize = 124, .width = 3, .height = 2, .bitCount = 16, .compression = 3,
       .masks = {0xF800, 0x07E0, 0x1F}, .data = std::vector<std::uint8_t>(16, 0x55)},
      {.width = 5, .height = 2, .bitCount = 8, .compression = 1, .palette = {K, R, G, B},
       .data = {2, 1, 0, 3, 3, 2, 1, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1}},
  };
  for (const BmpFile& f : files) {
    const auto bytes = build(f);
    // The whole file has to decode first, or the refusals below would say nothing about the cut.
    ASSERT_NO_THROW(decodePicture(bytes));
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      // A copy of exactly this length, so the bytes cut off do not still lie behind the data.
      // Length 0 tries an empty file.
      const std::vector<std::byte> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_TRUE(raises([&] { decodePicture(prefix); }, {481, "Invalid picture"})) << length << " bytes";
    }
  }
}

// A header claiming a huge picture over a few bytes of data must be refused from
// the header alone: allocating first would take gigabytes.
TEST(BmpDecoder, HostileSizesAreRefusedBeforeAllocating) {
  // The first would need 30000 * 30000 * 3, or 2.7 billion bytes, and brings four. Run lengths
  // have no fixed data size, so the fourth cannot be judged by its row length alone. The lowest
  // 32-bit height has no positive counterpart, so negating it in 32 bits would overflow.
  const BmpFile hostile[] = {
      {.width = 30000, .height = 30000, .bitCount = 24, .data = {0, 0, 0, 0}},
      {.width = 32767, .height = -32767, .bitCount = 32, .data = {0, 0, 0, 0}},
      {.width = 16384, .height = 16384, .bitCount = 24, .data = {0, 0, 0, 0}},
      {.width = 16384, .height = 16384, .bitCount = 8, .compression = 1, .palette = {R}, .data = {0, 0}},
      {.width = 2, .height = std::numeric_limits<std::int32_t>::min(), .bitCount = 24, .data = {0}},
      {.width = std::numeric_limits<std::int32_t>::max(), .height = 1, .bitCount = 1, .data = {0}},
  };
  for (const BmpFile& f : hostile) EXPECT_TRUE(refused(f)) << f.width << " x " << f.height;
}

}  // namespace
}  // namespace pixmura::testing
