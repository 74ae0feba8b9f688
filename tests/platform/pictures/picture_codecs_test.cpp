// PNG, JPEG and GIF files, made here with the libraries' own encoders, load
// through content sniffing; broken ones are refused.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tools/hostile_pictures/hostile_pictures.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

using hostile::Bytes;
using hostile::encodeJpeg;
using platform::decodePicture;

// Makes small PNG, JPEG and GIF files in memory, passes them to decodePicture and compares the
// resulting grid with the colours that went in. The PNG and GIF encoders take a fixture struct and
// collect their output in a Bytes buffer through a library write callback, which finds the buffer
// by a user pointer. PNG and GIF pixels must match exactly; JPEG is lossy and gets a tolerance per
// channel. The refusal tests start from a well-formed file, then shorten or alter it, and expect
// kInvalidPicture.
const ExpectedError kInvalidPicture{481, "Invalid picture"};

PixelGrid decoded(const Bytes& file) { return gridOf(pixelsOf(*decodePicture(file))); }

Bytes cut(const Bytes& file, std::size_t length) {
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
}

// ---- PNG -----------------------------------------------------------------------

struct PngFixture {
  std::uint32_t width;
  std::uint32_t height;
  int colorType;
  int bitDepth;
  // Samples under 8 bits are packed from the high bit down: 0b00011000 at 2 bits holds the indices
  // 0, 1, 2 and one spare. Sixteen-bit samples take two bytes, high byte first.
  std::vector<std::vector<std::uint8_t>> rows;  // as stored, unfiltered
  std::vector<png_color> palette = {};
  // One alpha per palette entry, counted from entry 0; a shorter list leaves the later entries
  // opaque, so {0} makes only the first transparent.
  std::vector<png_byte> transparency = {};
  bool interlaced = false;
};

void appendBytes(png_structp png, png_bytep data, std::size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  out->insert(out->end(), bytes, bytes + length);
}

Bytes encodePng(const PngFixture& fixture) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  for (const auto& row : fixture.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  // With no error handler given, libpng reports an error by jumping back here, which leads to the
  // else branch. out and rows are built before this point, so the jump skips no destructor of
  // theirs and both paths reach the cleanup.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
      png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
    if (!fixture.transparency.empty())
      png_set_tRNS(png, info, fixture.transparency.data(), static_cast<int>(fixture.transparency.size()), nullptr);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  } else {
    ADD_FAILURE() << "libpng could not write the fixture";
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

// Alpha must not change the colours, even at 0. Sixteen-bit values are scaled: 0x8080 becomes 128,
// and 0x007F, below half of the 257 that make one 8-bit step, becomes 0.
TEST(PngFiles, EveryColourTypeGivesItsColourChannels) {
  const struct {
    const char* name;
    PngFixture fixture;
    PixelGrid expected;
  } cases[] = {
      {"rgb", {2, 1, PNG_COLOR_TYPE_RGB, 8, {{255, 0, 0, 0, 0, 255}}}, {{R, B}}},
      {"rgba keeps the colour of transparent pixels",
       {2, 1, PNG_COLOR_TYPE_RGBA, 8, {{255, 0, 0, 0, 0, 255, 0, 128}}}, {{R, G}}},
      {"sixteen bits scale to eight",
       {1, 1, PNG_COLOR_TYPE_RGB, 16, {{0xFF, 0xFF, 0x80, 0x80, 0x00, 0x7F}}}, {{platform::rgb(255, 128, 0)}}},
      {"palette, a transparent entry keeps its colour",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0b00011000}}, {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}}, {0}},
       {{Y, C, M}}},
      {"one-bit grey", {3, 1, PNG_COLOR_TYPE_GRAY, 1, {{0b10100000}}}, {{W, K, W}}},
      {"grey with alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0x80, 0}}}, {{platform::rgb(128, 128, 128)}}},
      {"interlaced",
       {3, 3, PNG_COLOR_TYPE_RGB, 8,
        {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 0, 0, 255, 255, 255, 255, 255, 0}, {0, 255, 255, 255, 0, 255, 255, 128, 0}},
        {}, {}, true},
       {{R, G, B}, {K, W, Y}, {C, M, O}}},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(encodePng(c.fixture)), c.expected) << c.name;
}

TEST(PngFiles, BrokenFilesAreRefused) {
  const Bytes good = encodePng({2, 2, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}});
  ASSERT_NO_THROW(decodePicture(good));
  for (std::size_t length = 0; length < good.size(); ++length)
    EXPECT_TRUE(raises([&] { decodePicture(cut(good, length)); }, kInvalidPicture)) << length << " bytes";
  Bytes corrupt = good;
  corrupt[corrupt.size() / 2] ^= std::byte{0x5A};
  EXPECT_TRUE(raises([&] { decodePicture(corrupt); }, kInvalidPicture));
}

// The CRC-32 that PNG uses, bit by bit. 0u - (crc & 1u) is all ones when the bit shifted out is 1
// and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t crc32Of(std::span<const std::byte> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::byte b : bytes) {
    crc ^= static_cast<std::uint8_t>(b);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A header claiming 16384 x 16384 pixels over a few dozen bytes cannot be a whole
// file: refused before a gigabyte of pixels is allocated.
TEST(PngFiles, AHugeHeaderOverATinyFileIsRefused) {
  Bytes file = encodePng({1, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3}}});
  const unsigned char size[] = {0, 0, 0x40, 0, 0, 0, 0x40, 0};  // IHDR width and height
  // After the 8-byte signature and the 4-byte chunk length, the type starts at 12, the width at 16
  // and the height at 20. Both sizes are big-endian, so 0, 0, 0x40, 0 is 16384.
  std::memcpy(&file[16], size, sizeof size);
  // The CRC covers the 4 type bytes and 13 data bytes, 17 from offset 12, and is stored at 29,
  // high byte first. Without the new value a bad checksum could cause the refusal instead of the
  // size.
  const std::uint32_t crc = crc32Of(std::span(file).subspan(12, 17));
  for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<std::byte>(crc >> (24 - 8 * i));
  EXPECT_TRUE(raises([&] { decodePicture(file); }, kInvalidPicture));
}

// ---- JPEG ----------------------------------------------------------------------

// Left half red, right half blue, 16 x 8.
Bytes twoColourJpeg() {
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) samples.insert(samples.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255)});
  return encodeJpeg(16, 8, 3, samples);
}

void expectNear(ColorRef actual, ColorRef expected, const std::string& where) {
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 24)
        << where << std::hex << ": " << actual << " for " << expected;
}

TEST(JpegFiles, LoadWithTheirSizeAndApproximateColours) {
  const PixelGrid grid = decoded(twoColourJpeg());
  ASSERT_EQ(grid.width(), 16);
  ASSERT_EQ(grid.height(), 8);
  for (int y = 0; y < 8; ++y) {
    // Columns 2 and 13 lie well away from the edge at x = 8, where compression can mix the two
    // colours.
    expectNear(grid.rows[y][2], R, "left");
    expectNear(grid.rows[y][13], B, "right");
  }
  for (const auto& row : grid.rows)
    for (ColorRef c : row) EXPECT_EQ(c >> 24, 0u);
}

TEST(JpegFiles, GreyFilesGiveGreyPixels) {
  const PixelGrid grid = decoded(encodeJpeg(8, 8, 1, std::vector<std::uint8_t>(64, 100)));
  expectNear(grid.rows[4][4], platform::rgb(100, 100, 100), "grey");
}

TEST(JpegFiles, TruncatedAndCorruptFilesAreRefused) {
  const Bytes good = twoColourJpeg();
  // The cuts run from the empty file to one that loses its last two bytes, the end-of-image
  // marker, so a file with all its scan data is refused too.
  for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{20}, good.size() / 2, good.size() - 2})
    EXPECT_TRUE(raises([&] { decodePicture(cut(good, length)); }, kInvalidPicture)) << length << " bytes";
}

// ---- GIF -----------------------------------------------------------------------

struct GifFrame {
  // background is an index into colours, not a colour.
  int screenWidth, screenHeight, background;
  int left, top, width, height;
  bool interlaced;
  std::vector<GifColorType> colours;  // the global colour table, a power of two long
  std::vector<GifPixelType> indices;  // the frame's rows in display order
  int transparentIndex = NO_TRANSPARENT_COLOR;
};

// giflib takes a return value other than length as a failed write.
int appendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  const auto* bytes = reinterpret_cast<const std::byte*>(data);
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

Bytes encodeGif(const GifFrame& f) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendGif, &error);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(f.colours.size()), f.colours.data());
  // true selects GIF89a, the version that defines the graphics control extension written below.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, f.screenWidth, f.screenHeight, 8, f.background, map);
  if (f.transparentIndex != NO_TRANSPARENT_COLOR) {
    // The extension applies to the image that follows, so it has to be written before the image
    // descriptor.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, f.transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
  }
  EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
  std::vector<int> order;
  if (f.interlaced) {
    // The four passes of an interlaced GIF as first row and step. For 9 rows the order is 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7.
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (int y = start; y < f.height; y += step) order.push_back(y);
  } else {
    for (int y = 0; y < f.height; ++y) order.push_back(y);
  }
  for (int y : order)
    EGifPutLine(gif, const_cast<GifPixelType*>(&f.indices[static_cast<std::size_t>(y * f.width)]), f.width);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

const std::vector<GifColorType> kGifColours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

TEST(GifFiles, TheFirstFrameLoads) {
  const Bytes file = encodeGif({3, 2, 0, 0, 0, 3, 2, false, kGifColours, {0, 1, 2, 3, 2, 1}});
  EXPECT_EQ(decoded(file), (PixelGrid{{R, G, B}, {W, B, G}}));
}

TEST(GifFiles, InterlacedRowsComeBackInOrder) {
  std::vector<GifPixelType> indices;
  // Neighbouring rows differ in colour, so rows left in file order would show, as R, R, R, B, B,
  // G, W, G, W.
  for (int y = 0; y < 9; ++y) indices.push_back(static_cast<GifPixelType>(y % 4));
  const PixelGrid grid = decoded(encodeGif({1, 9, 0, 0, 0, 1, 9, true, kGifColours, indices}));
  EXPECT_EQ(grid, (PixelGrid{{R}, {G}, {B}, {W}, {R}, {G}, {B}, {W}, {R}}));
}

// Outside the frame the picture takes the background colour; the transparent
// index keeps the colour of its palette entry.
TEST(GifFiles, AFrameSitsOnTheLogicalScreen) {
  // A 2 x 1 frame at (1, 1) on a 4 x 3 screen with background 3, white. Index 1 is marked
  // transparent, yet its pixel must stay green.
  GifFrame f{4, 3, 3, 1, 1, 2, 1, false, kGifColours, {0, 1}};
  f.transparentIndex = 1;
  EXPECT_EQ(decoded(encodeGif(f)), (PixelGrid{{W, W, W, W}, {W, R, G, W}, {W, W, W, W}}));
}

TEST(GifFiles, TruncatedFilesAreRefused) {
  const Bytes good = encodeGif({3, 2, 0, 0, 0, 3, 2, false, kGifColours, {0, 1, 2, 3, 2, 1}});
  ASSERT_NO_THROW(decodePicture(good));
  // The trailer (and the block terminator before it) may go: the frame is whole.
  for (std::size_t length = 0; length + 2 < good.size(); ++length)
    EXPECT_TRUE(raises([&] { decodePicture(cut(good, length)); }, kInvalidPicture)) << length << " bytes";
}

}  // namespace
}  // namespace pixmura::testing
