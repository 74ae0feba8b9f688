// Loading and saving picture files on Windows: every format OLE loads for a
// host, file errors with the runtime's numbers as on every platform, and
// files written whole or not at all. (The portable backend's own file tests
// are tests/platform/pictures/picture_files_test.cpp.)
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "tests/support/win32/image_encoder.hpp"
#include "platform/pictures/win32/ole_picture.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;
using platform::LoadPicture;
using platform::Surface;
using Bytes = std::vector<std::uint8_t>;

const ExpectedError kFileNotFound{53, "File not found"};
const ExpectedError kPermissionDenied{70, "Permission denied"};
const ExpectedError kPathFileAccess{75, "Path/File access error"};
const ExpectedError kPathNotFound{76, "Path not found"};
const ExpectedError kInvalidPicture{481, "Invalid picture"};

// Binary mode matters on Windows, where text mode would write each 0x0A byte as two. The unnamed
// stream closes at the end of the statement, so the file is complete when this returns.
void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// std::byte does not convert to an integer by itself, hence the copy byte by byte.
Bytes bytesOf(const std::vector<std::byte>& content) {
  Bytes bytes(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) bytes[i] = static_cast<std::uint8_t>(content[i]);
  return bytes;
}

// A set makes the result independent of the order in which the folder is listed. Subfolders are
// named too, but not entered.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Callers dereference the result inside a call. The temporary lives until that full statement
// ends, so the surface outlasts the save.
std::unique_ptr<Surface> surfaceOf(const PixelGrid& grid) {
  auto surface = std::make_unique<Surface>(grid.width(), grid.height());
  fillView(surface->pixels(), grid);
  return surface;
}

// Every pixel a different colour, reaching both ends of every channel.
PixelGrid manyColours(std::int32_t width, std::int32_t height) {
  PixelGrid grid = PixelGrid::filled(width, height, K);
  // An odd factor cut to 24 bits maps different indexes below 16777216 to different colours, so a
  // swapped or shifted pixel cannot go unnoticed. Index 1 gives 0x3779B1.
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x)
      grid.at(x, y) = platform::colorRefOf((static_cast<std::uint32_t>(y * width + x) * 0x9E3779B1u) & 0x00FFFFFFu);
  // Index 0 multiplies to 0, so the corner is overwritten, and only after the loop.
  grid.at(0, 0) = W;
  return grid;
}

PixelGrid gridOfFile(const std::string& path) { return gridOf(*LoadPicture(path)); }

// Low byte first, as all the formats built here want it: 0x1234 becomes 34 12. Bits above the
// lowest sixteen are dropped.
void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// ---- files of each format, made here -------------------------------------------

// A GIF of up to four colours whose image data is plain codes: a clear code
// before every two pixels keeps every code three bits wide.
Bytes gifOf(const PixelGrid& grid, const std::vector<ColorRef>& palette, int transparentIndex = -1) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, static_cast<unsigned>(grid.width()));
  put16(out, static_cast<unsigned>(grid.height()));
  // The high bit of 0x91 announces the table and its low three bits, here 1, give its size as 2 to
  // the power of 1 + 1.
  out.insert(out.end(), {0x91, 0, 0});  // a global table of four colours
  // The table has four entries even for a shorter palette. A reader skips twelve bytes by the size
  // announced above, and a missing entry would shift everything after it.
  for (std::size_t i = 0; i < 4; ++i) {
    const ColorRef c = i < palette.size() ? palette[i] : K;
    out.insert(out.end(), {platform::redOf(c), platform::greenOf(c), platform::blueOf(c)});
  }
  // The extension applies to the image that follows, so it has to stand before the image
  // descriptor.
  if (transparentIndex >= 0)
    out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(transparentIndex), 0});
  out.push_back(0x2C);
  // Two 16-bit zeros in one call: the image's left and top.
  put32(out, 0);
  put16(out, static_cast<unsigned>(grid.width()));
  put16(out, static_cast<unsigned>(grid.height()));
  out.insert(out.end(), {0, 2});  // no local table; two-bit pixels
  std::vector<unsigned> codes;
  // Counts pixels across rows without starting again, because the code stream knows no rows. Six
  // pixels in rows of three get clear codes before pixels 0, 2 and 4.
  int inRun = 0;
  for (const auto& row : grid.rows)
    for (ColorRef c : row) {
      // After a clear the next free code is 6. The second pixel defines it, and a third would
      // define 7 and push the codes to four bits.
      if (inRun++ % 2 == 0) codes.push_back(4);  // clear
      // A pixel's code is its place in the palette. A colour that is not listed adds no code and
      // one listed twice adds two, so the palette has to name each colour of the grid once.
      for (unsigned i = 0; i < palette.size(); ++i)
        if (palette[i] == c) codes.push_back(i);
    }
  codes.push_back(5);  // end of information
  Bytes data;
  unsigned bits = 0, count = 0;
  for (unsigned code : codes) {
    // Codes fill each byte from its lowest bit. Pixels R, G with palette {R, G} give the codes 4,
    // 0, 1, 5: the first three make nine bits, 0x44 goes out with one zero bit left, and the 5
    // above that bit leaves 0x0A for the last byte.
    bits |= code << count;
    for (count += 3; count >= 8; count -= 8, bits >>= 8) data.push_back(static_cast<std::uint8_t>(bits));
  }
  if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
  // Image data travels in blocks of at most 255 bytes, each led by its length, so 300 bytes become
  // blocks of 255 and 45.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
  }
  // The zero is an empty block that ends the data, and 0x3B ends the file.
  out.insert(out.end(), {0, 0x3B});
  return out;
}

// A 32-bit icon; the transparent colour K is left out by its mask.
Bytes iconOf(const PixelGrid& grid) {
  const auto w = static_cast<std::uint32_t>(grid.width()), h = static_cast<std::uint32_t>(grid.height());
  // Mask rows hold one bit a pixel and are padded to 32 bits: 16 pixels take 4 bytes, 33 take 8.
  const std::uint32_t maskStride = (w + 31) / 32 * 4;
  // The image is built first because the directory entry written before it in the file has to
  // state its size.
  Bytes image;
  put32(image, 40);
  put32(image, w);
  // The height counts the colour rows and the mask rows together, so a 16-pixel icon says 32.
  put32(image, 2 * h);
  put16(image, 1);
  put16(image, 32);
  // Six zero fields of four bytes fill the header up to the 40 bytes it declares.
  for (int i = 0; i < 6; ++i) put32(image, 0);
  // Rows are stored from the bottom up. Testing before the decrement lets the unsigned counter end
  // after row 0 without a pass at a wrapped value.
  for (std::uint32_t y = h; y-- > 0;)
    for (ColorRef c : grid.rows[y])
      image.insert(image.end(), {platform::blueOf(c), platform::greenOf(c), platform::redOf(c),
                                 static_cast<std::uint8_t>(c == K ? 0 : 255)});
  // A set mask bit leaves its pixel out, and the highest bit of a byte is the leftmost pixel: x =
  // 9 is bit 0x40 of byte 1.
  for (std::uint32_t y = h; y-- > 0;) {
    Bytes row(maskStride, 0);
    for (std::uint32_t x = 0; x < w; ++x)
      if (grid.rows[y][x] == K) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    image.insert(image.end(), row.begin(), row.end());
  }
  Bytes out;
  put16(out, 0);
  put16(out, 1);  // an icon
  put16(out, 1);
  // Width and height have one byte each here, so the grid has to stay below 256 pixels a side.
  out.insert(out.end(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h), 0, 0});
  put16(out, 1);
  put16(out, 32);
  put32(out, static_cast<std::uint32_t>(image.size()));
  // The offset of the image: a 6-byte header and one 16-byte entry come before it.
  put32(out, 22);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

// Fills the left and right halves of a width x height drawing with two colours.
void drawHalves(HDC dc, int width, int height, ColorRef left, ColorRef right) {
  // Each half is width / 2 wide, so the width has to be even for the two to cover the drawing.
  for (const auto& [x, colour] : {std::pair{0, left}, std::pair{width / 2, right}}) {
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, x, 0, width / 2, height, PATCOPY);
    // The brush has to leave the device context before it is deleted, since a selected object must
    // not be destroyed.
    SelectObject(dc, old);
    DeleteObject(brush);
  }
}

// A placeable Windows metafile of width x height units at 96 to the inch.
Bytes placeableMetafileOf(int width, int height, ColorRef left, ColorRef right) {
  HDC dc = CreateMetaFileW(nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  // The extent ties the drawing's units to its whole area, so a player can scale the records to
  // the size it wants.
  SetWindowExtEx(dc, width, height, nullptr);
  drawHalves(dc, width, height, left, right);
  HMETAFILE metafile = CloseMetaFile(dc);
  // The first call, without a buffer, only returns the size, and the second fills the buffer.
  Bytes records(GetMetaFileBitsEx(metafile, 0, nullptr));
  GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
  DeleteMetaFile(metafile);
  Bytes out;
  put32(out, 0x9AC6CDD7u);
  put16(out, 0);
  for (int value : {0, 0, width, height}) put16(out, static_cast<unsigned>(value));
  // Units to the inch. With 96, a box 48 units wide is half an inch, which is 48 pixels on a
  // screen of 96 to the inch.
  put16(out, 96);
  put32(out, 0);
  // The checksum is the XOR of the ten 16-bit words written so far, so it is computed before it is
  // appended itself.
  unsigned checksum = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) checksum ^= out[i] | (out[i + 1] << 8);
  put16(out, checksum);
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// An enhanced metafile whose frame is width x height pixels of a 96 to the inch screen.
void writeEnhancedMetafile(const std::string& path, int width, int height, ColorRef left, ColorRef right) {
  // The frame is given in hundredths of a millimetre, 2540 to the inch: 48 pixels at 96 to the
  // inch are 1270.
  const RECT frame{0, 0, MulDiv(width, 2540, 96), MulDiv(height, 2540, 96)};
  HDC dc = CreateEnhMetaFileW(nullptr, fs::path(path).c_str(), &frame, nullptr);
  drawHalves(dc, width, height, left, right);
  // Closing completes the file on disk. Deleting the handle then frees only the memory and leaves
  // the file in place.
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

void writeEncoded(const std::string& path, const PixelGrid& grid, const GUID& format) {
  writeBytes(path, bytesOf(platform::encodeImage(surfaceOf(grid)->pixels(), format)));
}

// Each channel is judged by itself and the limit is included: with a tolerance of 8, 200 matches
// 192 but not 191.
bool closeTo(ColorRef a, ColorRef b, int tolerance) {
  return std::abs(platform::redOf(a) - platform::redOf(b)) <= tolerance &&
         std::abs(platform::greenOf(a) - platform::greenOf(b)) <= tolerance &&
         std::abs(platform::blueOf(a) - platform::blueOf(b)) <= tolerance;
}

// ---- loading -------------------------------------------------------------------

TEST(LoadPicture, FileErrorsCarryTheRuntimesNumbers) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("missing.bmp")); }, kFileNotFound));
  // A missing folder has its own error. Error 53 is for a name not found in a folder that exists.
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("no folder/x.bmp")); }, kPathNotFound));
  // The folder exists, so this is not "not found", but it cannot be read as a file.
  EXPECT_TRUE(raises([&] { LoadPicture(dir.file("folder")); }, kPathFileAccess));
  EXPECT_TRUE(raises([&] { LoadPicture(""); }, kFileNotFound));
  // NUL is a device that Windows can open under any folder, yet it is no file to load from.
  EXPECT_TRUE(raises([] { LoadPicture("NUL"); }, kPathFileAccess));
}

TEST(LoadPicture, ContentThatIsNoPictureIsInvalid) {
  TempDir dir;
  // The contents fail at different depths: nothing at all, part of a signature, plain text, and
  // whole signatures with no picture behind them.
  const std::string contents[] = {"", "B", "BM", "hello, world", "\x89PNG\r\n\x1A\n", "\xFF\xD8\xFF", "GIF89a"};
  for (const auto& content : contents) {
    writeBytes(dir.file("x.bmp"), Bytes(content.begin(), content.end()));
    EXPECT_TRUE(raises([&] { LoadPicture(dir.file("x.bmp")); }, kInvalidPicture)) << content;
  }
}

struct LosslessCase {
  const char* format;
  std::function<void(const std::string&, const PixelGrid&)> write;
};

TEST(LoadPicture, LosslessFormatsKeepEveryPixel) {
  TempDir dir;
  // No row or column repeats, so a flipped or mirrored picture would not compare equal. Three
  // pixels are 9 bytes in a 24-bit row, which also brings in the bitmap's padding.
  const PixelGrid grid{{R, G, B}, {W, B, R}};  // four colours, for the GIF's table
  const LosslessCase cases[] = {
      {"BMP", [](const std::string& path, const PixelGrid& g) { platform::SavePicture(*surfaceOf(g), path); }},
      {"PNG", [](const std::string& path, const PixelGrid& g) { platform::savePng(*surfaceOf(g), path); }},
      {"GIF", [](const std::string& path, const PixelGrid& g) { writeBytes(path, gifOf(g, {R, G, B, W})); }},
  };
  for (const LosslessCase& c : cases) {
    SCOPED_TRACE(c.format);
    // The same name without an extension serves every format, so nothing but the content can tell
    // them apart.
    c.write(dir.file("picture"), grid);
    const platform::PictureRef picture = LoadPicture(dir.file("picture"));
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(gridOf(*picture), grid);
  }
}

TEST(LoadPicture, AJpegKeepsItsSizeAndItsFlatColours) {
  TempDir dir;
  // Whole 16 x 16 blocks of one colour each, so that little is lost.
  const PixelGrid grid = PixelGrid::filled(32, 16, platform::rgb(200, 40, 40)).fill(16, 0, 16, 16, platform::rgb(40, 40, 200));
  writeEncoded(dir.file("photo.jpg"), grid, GUID_ContainerFormatJpeg);
  const PixelGrid loaded = gridOfFile(dir.file("photo.jpg"));
  ASSERT_EQ(loaded.width(), 32);
  ASSERT_EQ(loaded.height(), 16);
  // Two points lie in each half, all at least three pixels from the seam at x = 16, where the
  // compression may blend the colours.
  for (const auto& [x, y] : {std::pair{3, 3}, {12, 12}, {19, 4}, {28, 13}})
    EXPECT_TRUE(closeTo(loaded.rows[y][x], grid.rows[y][x], 8)) << x << ", " << y << ": " << std::hex << loaded.rows[y][x];
}

TEST(LoadPicture, AnIconShowsItsStoredColoursWhateverItsMask) {
  TempDir dir;
  PixelGrid grid = PixelGrid::filled(16, 16, R);
  // The quarters are R and G above, K and B below. Only the K quarter is masked out and has alpha
  // 0, so a loader that honoured either would change just that quarter.
  grid.fill(8, 0, 8, 8, G).fill(0, 8, 8, 8, K).fill(8, 8, 8, 8, B);
  writeBytes(dir.file("face.ico"), iconOf(grid));
  const platform::PictureRef icon = LoadPicture(dir.file("face.ico"));
  EXPECT_EQ(icon->width(), 16);
  EXPECT_EQ(icon->height(), 16);
  // Where the mask leaves the icon out, its stored colour (black here) shows.
  EXPECT_EQ(gridOf(*icon), grid);
}

TEST(LoadPicture, MetafilesTakeTheirSizeAtTheScreensResolution) {
  TempDir dir;
  writeBytes(dir.file("drawing.wmf"), placeableMetafileOf(48, 24, O, P));
  writeEnhancedMetafile(dir.file("drawing.emf"), 48, 24, O, P);
  for (const char* name : {"drawing.wmf", "drawing.emf"}) {
    SCOPED_TRACE(name);
    const platform::PictureRef picture = LoadPicture(dir.file(name));
    EXPECT_EQ(picture->width(), 48);
    EXPECT_EQ(picture->height(), 24);
    const PixelGrid drawn = gridOf(*picture);
    ASSERT_EQ(drawn.width(), 48);
    // The points nearest the seam at x = 24 are 20 and 27, which leaves room for an edge that
    // moves by a pixel in scaling.
    for (const auto& [x, y, colour] : {std::tuple{2, 2, O}, {20, 21, O}, {27, 2, P}, {45, 21, P}})
      EXPECT_EQ(drawn.rows[y][x], colour) << x << ", " << y;
  }
}

// Pictures have no transparency on any build: a GIF's transparent index keeps
// the colour its table gives it.
TEST(LoadPicture, AGifsTransparentColourKeepsItsTablesColour) {
  TempDir dir;
  // Index 1 is G, so both G pixels are marked transparent and have to come back as G.
  writeBytes(dir.file("sprite.gif"), gifOf(PixelGrid{{R, G}, {G, R}}, {R, G}, 1));
  EXPECT_EQ(gridOfFile(dir.file("sprite.gif")), (PixelGrid{{R, G}, {G, R}}));
}

TEST(LoadPicture, TheFormatComesFromTheContentNotTheName) {
  TempDir dir;
  const PixelGrid image = manyColours(3, 2);
  platform::SavePicture(*surfaceOf(image), dir.file("sprite.msk"));
  platform::savePng(*surfaceOf(image), dir.file("really-a-png.bmp"));
  // The GIF gets a picture of its own because its table holds four colours and the other image has
  // six.
  writeBytes(dir.file("a-gif.jpg"), gifOf(PixelGrid{{R, G}}, {R, G}));
  platform::SavePicture(*surfaceOf(image), dir.file("no-extension"));
  for (const char* name : {"sprite.msk", "really-a-png.bmp", "no-extension"})
    EXPECT_EQ(gridOfFile(dir.file(name)), image) << name;
  EXPECT_EQ(gridOfFile(dir.file("a-gif.jpg")), (PixelGrid{{R, G}}));
}

// ---- saving --------------------------------------------------------------------

TEST(SavePicture, EveryColourSurvivesAtEveryRowPadding) {
  TempDir dir;
  // Rows of three bytes a pixel are padded to a multiple of four. Widths 1 to 4 need 1, 2, 3 and 0
  // bytes of padding, which covers every case.
  for (std::int32_t width : {1, 2, 3, 4, 5, 37}) {
    const PixelGrid image = manyColours(width, 29);
    platform::SavePicture(*surfaceOf(image), dir.file("round.bmp"));
    EXPECT_EQ(gridOfFile(dir.file("round.bmp")), image) << "width " << width;
    platform::savePng(*surfaceOf(image), dir.file("round.png"));
    EXPECT_EQ(gridOfFile(dir.file("round.png")), image) << "width " << width;
  }
}

TEST(SavePicture, WritesATwentyFourBitBottomUpBitmap) {
  TempDir dir;
  // One pixel above another, with six different channel values, so that row order and channel
  // order both show in the bytes.
  platform::SavePicture(*surfaceOf(PixelGrid{{platform::colorRefOf(0x00112233)}, {platform::colorRefOf(0x00445566)}}),
                        dir.file("x.bmp"));
  std::ifstream in(dir.file("x.bmp"), std::ios::binary);
  const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  // 14 bytes of file header and 40 of bitmap header, then two rows of three bytes and one of
  // padding.
  ASSERT_EQ(bytes.size(), 54u + 8u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(bytes[14], 40);  // BITMAPINFOHEADER
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  EXPECT_EQ(bytes[22], 2);   // positive height: bottom-up
  // The lower pixel 0x445566 comes first, as blue, green, red and a padding zero, and the upper
  // one follows.
  EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.end()), (Bytes{0x66, 0x55, 0x44, 0, 0x33, 0x22, 0x11, 0}));
}

TEST(SavePicture, AnEmptySurfaceIsAnEmptyBitmapButNoPng) {
  TempDir dir;
  const Surface empty;
  platform::SavePicture(empty, dir.file("empty.bmp"));
  // Only the headers remain, since there are no rows to write.
  EXPECT_EQ(fs::file_size(dir.file("empty.bmp")), 54u);
  // A PNG may not have a width or height of zero, so there is nothing valid to write. The check
  // after it shows that no file is left from the attempt.
  EXPECT_TRUE(raises([&] { platform::savePng(empty, dir.file("empty.png")); }, kInvalidPicture));
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"empty.bmp"});
}

// Both writers share the atomic write; each is checked the same way.
struct Writer {
  const char* name;
  // A plain function pointer, so both savers have to keep exactly this signature to stay in the
  // table.
  void (*save)(const Surface&, const std::string&);
};
const Writer kWriters[] = {{"SavePicture", platform::SavePicture}, {"savePng", platform::savePng}};

TEST(AtomicWrite, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    // Far larger than the new picture, whose bitmap takes 54 + 3 * 12 = 90 bytes. Writing over the
    // old content without cutting it off would leave the size at 100000.
    writeBytes(dir.file("target"), Bytes(100000, 'x'));
    const PixelGrid image = manyColours(3, 3);
    writer.save(*surfaceOf(image), dir.file("target"));
    EXPECT_LT(fs::file_size(dir.file("target")), 1000u);
    EXPECT_EQ(gridOfFile(dir.file("target")), image);
    // A temporary file left beside the target would appear here as a second name.
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"target"});
  }
}

TEST(AtomicWrite, FailuresRaiseAndLeaveNothingBehind) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempDir dir;
    fs::create_directory(dir.path() / "a folder");
    writeBytes(dir.file("plain file"), {'k', 'e', 'e', 'p'});
    const auto image = surfaceOf(manyColours(2, 2));
    EXPECT_TRUE(raises([&] { writer.save(*image, dir.file("missing/x.bmp")); }, kPathNotFound));
    // A file standing where a folder should be counts as a missing path, not as a file error.
    EXPECT_TRUE(raises([&] { writer.save(*image, dir.file("plain file/x.bmp")); }, kPathNotFound));
    EXPECT_TRUE(raises([&] { writer.save(*image, dir.file("a folder")); }, kPathFileAccess));
    // The path ends in a separator and so names no file.
    EXPECT_TRUE(raises([&] { writer.save(*image, dir.path().string() + "\\"); }, kPathFileAccess));
    // All four failures are behind, and the folder holds just what the setup put there. The
    // subfolder is checked as well, because a target inside or equal to it could have left
    // something there.
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a folder", "plain file"}));
    EXPECT_TRUE(namesIn(dir.path() / "a folder").empty());
    std::ifstream kept(dir.file("plain file"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
  }
}

// Windows marks a file read-only with an attribute, which stops every writer
// (an administrator's too).
TEST(AtomicWrite, AReadOnlyFileIsPermissionDeniedAndKept) {
  TempDir dir;
  const std::string target = dir.file("kept.bmp");
  platform::SavePicture(*surfaceOf(manyColours(2, 2)), target);
  // The size tells the two pictures apart: 2 x 2 takes 70 bytes and 5 x 3 would take 102.
  const auto before = fs::file_size(target);
  // Without the attribute the save below would succeed, so the test stops if it cannot be set.
  ASSERT_TRUE(SetFileAttributesW(fs::path(target).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(raises([&] { platform::SavePicture(*surfaceOf(manyColours(5, 3)), target); }, kPermissionDenied));
  EXPECT_EQ(fs::file_size(target), before);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"kept.bmp"});
  // Windows refuses to delete a read-only file, so the attribute is cleared before the folder is
  // cleaned up.
  SetFileAttributesW(fs::path(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace pixmura::testing
