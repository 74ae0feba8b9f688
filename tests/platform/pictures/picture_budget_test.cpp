// Pictures are decoded within a memory budget, and a file that cannot hold what
// its header claims is refused before its pixels are allocated. Under a small
// budget the order shows: a claim the data cannot back is 481 "Invalid picture",
// a plausible picture past the budget is 7 "Out of memory".
#include <cstdint>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_limits.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tools/hostile_pictures/hostile_pictures.hpp"

namespace pixmura::testing {
namespace {

using namespace hostile;
using platform::decodePicture;

// Sets the memory budget of picture loads for one test.
class ScopedPictureBudget {
 public:
  explicit ScopedPictureBudget(std::uint64_t bytes) : old_(platform::pictureMemoryBudget()) {
    platform::setPictureMemoryBudget(bytes);
  }
  ~ScopedPictureBudget() { platform::setPictureMemoryBudget(old_); }
  ScopedPictureBudget(const ScopedPictureBudget&) = delete;
  ScopedPictureBudget& operator=(const ScopedPictureBudget&) = delete;

 private:
  std::uint64_t old_;
};

const ExpectedError kInvalidPicture{481, "Invalid picture"};
const ExpectedError kOutOfMemory{7, "Out of memory"};
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

PixelGrid decoded(const Bytes& file) { return gridOf(pixelsOf(*decodePicture(file))); }

// Each file of the fuzzer's findings, at the default budget.
TEST(HostilePictures, AreRefusedOrDecodedWithinTheBudget) {
  const std::map<std::string, ExpectedError> refusals = {
      {"BmpRle8EndOfBitmapOnly", kOutOfMemory},       // a gigabyte of pixels
      {"BmpRle4Scattered", kOutOfMemory},
      {"PngOneColour", kOutOfMemory},                 // its data could hold the rows
      {"JpegBaselineScanCutShort", kInvalidPicture},  // too few bytes for its blocks
      {"JpegProgressive444", kInvalidPicture},
      {"JpegProgressiveGreyManyScans", kInvalidPicture},
  };
  for (const HostilePicture& hostile : hostilePictures()) {
    if (hostile.name == "GifHugeScreenTinyFrame") {
      EXPECT_EQ(decoded(hostile.file), (PixelGrid{{B}})) << "the frame alone";
      continue;
    }
    ASSERT_TRUE(refusals.contains(hostile.name)) << hostile.name;
    EXPECT_TRUE(raises([&] { decodePicture(hostile.file); }, refusals.at(hostile.name))) << hostile.name;
  }
}

// 600 x 600 pixels take 1.4 MB: past a budget of 1 MiB, within the default.
TEST(PictureBudget, APictureItCannotHoldIsOutOfMemoryInEveryFormat) {
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"bmp", rleBmp(600, 600, 8, {0, 1})},
      {"png", oneColourPng(600, 600)},
      {"gif", gifOnScreen(600, 600, 0, 0, 600, 600)},
      {"jpeg", greyJpeg(600, 600, 1, false)},
  };
  for (const auto& c : cases) {
    const PixelGrid grid = decoded(c.file);
    EXPECT_EQ(grid.width(), 600) << c.name;
    EXPECT_EQ(grid.height(), 600) << c.name;
    const ScopedPictureBudget budget(kMiB);
    EXPECT_TRUE(raises([&] { decodePicture(c.file); }, kOutOfMemory)) << c.name;
  }
}

// The file itself is held while it is decoded.
TEST(PictureBudget, TheFileCountsAgainstIt) {
  const Bytes file = rleBmp(2, 1, 8, std::vector<std::uint8_t>(4096, 0));
  const ScopedPictureBudget budget(4096);
  EXPECT_TRUE(raises([&] { decodePicture(file); }, kOutOfMemory));
}

// A run-length picture mostly made of skipped pixels needs its pixels and nothing
// more: no second buffer of the picture's size.
TEST(PictureBudget, ARunLengthPictureTakesOnlyItsPixels) {
  const Bytes file = rleBmp(1000, 1000, 8, {2, 1, 0, 1});
  const std::uint64_t needed = file.size() + 1000 * 1000 * 4;
  {
    const ScopedPictureBudget budget(needed);
    const PixelGrid grid = decoded(file);
    EXPECT_EQ(grid.rows[999][0], platform::rgb(1, 1, 1)) << "the run, in the bottom row";
    EXPECT_EQ(grid.rows[999][2], R) << "a pixel left out takes the first colour";
    EXPECT_EQ(grid.rows[0][999], R);
  }
  const ScopedPictureBudget budget(needed - 1);
  EXPECT_TRUE(raises([&] { decodePicture(file); }, kOutOfMemory));
}

// A progressive file holds the coefficients of the whole picture while it is
// read; a baseline one of the same size does not.
TEST(PictureBudget, AProgressiveJpegCountsItsCoefficients) {
  const Bytes baseline = greyJpeg(512, 512, 1, false), progressive = greyJpeg(512, 512, 1, true);
  const ScopedPictureBudget budget(2 * kMiB + 256 * 1024);
  EXPECT_EQ(decoded(baseline).width(), 512);
  EXPECT_TRUE(raises([&] { decodePicture(progressive); }, kOutOfMemory));
}

// Under a budget far below what each header claims, every refusal comes before the
// budget is asked: 481, not 7.
TEST(PicturePlausibility, AClaimTheDataCannotHoldIsRefusedBeforeAllocating) {
  Bytes gif = gifOnScreen(1, 1, 0, 0, 1, 1);
  for (std::size_t at : {6u, 8u, 24u, 26u}) {  // the screen's and the frame's width and height
    gif[at] = std::byte{0xA0};
    gif[at + 1] = std::byte{0x0F};
  }
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"gif frame of 4000 x 4000 in a few bytes", gif},
      {"png rows in a tiny IDAT behind a large text chunk",
       withPngTextBeforeEnd(withPngSize(oneColourPng(1, 1), 4000, 4000), 64 * 1024)},
      {"jpeg baseline blocks in a few bytes", withJpegSize(greyJpeg(16, 16, 1, false), 2048, 2048)},
      {"jpeg progressive blocks in a few bytes", withJpegSize(greyJpeg(16, 16, 3, true), 2048, 2048)},
  };
  const ScopedPictureBudget budget(kMiB);
  for (const auto& c : cases) EXPECT_TRUE(raises([&] { decodePicture(c.file); }, kInvalidPicture)) << c.name;
}

TEST(PicturePlausibility, JpegScanDataEndedByAMarkerIsRefused) {
  const Bytes good = greyJpeg(64, 64, 1, false);
  ASSERT_EQ(decoded(good).width(), 64);
  EXPECT_TRUE(raises([&] { decodePicture(withScanDataCut(good, 4)); }, kInvalidPicture));
}

// The progressions encoders write visit a block a few times; repeating a scan
// over all blocks forty times more is work no picture needs.
TEST(PicturePlausibility, ProgressiveScansAreBoundedByTheirWork) {
  EXPECT_EQ(decoded(greyJpeg(64, 64, 3, true)).width(), 64);
  const Bytes repeated = withFirstScanRepeated(greyJpeg(64, 64, 1, true), 40);
  EXPECT_EQ(decoded(withFirstScanRepeated(greyJpeg(64, 64, 1, true), 4)).width(), 64);
  EXPECT_TRUE(raises([&] { decodePicture(repeated); }, kInvalidPicture));
}

// A screen past the budget gives way to what the frame covers, from the screen's
// top-left corner; the rest of it takes the background colour (white here).
TEST(GifCanvas, AScreenPastTheBudgetShrinksToTheFrame) {
  EXPECT_EQ(decoded(gifOnScreen(16384, 16384, 1, 2, 2, 1)), (PixelGrid{{W, W, W}, {W, W, W}, {W, B, B}}));
  EXPECT_EQ(decoded(gifOnScreen(4, 1, 1, 0, 2, 1)), (PixelGrid{{W, B, B, W}}));
}

}  // namespace
}  // namespace pixmura::testing
