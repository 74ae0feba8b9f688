// The converter on its own: the two passes, the progress schedule, the files it
// writes and the files a failure leaves.
#include "core/convert/sprite_converter.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/bmp_encoder.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;
using convert::ConversionFiles;

void writePicture(const PixelGrid& grid, const std::string& path) {
  platform::saveBmp(pixelsOf(*pictureOf(grid)), path);
}

PixelGrid readPicture(const std::string& path) {
  return gridOf(pixelsOf(*platform::LoadPicture(path)));
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Runs a conversion and records every percentage reported.
struct Conversion {
  TempDir dir;
  platform::Surface work;
  ConversionFiles files{dir.file("ship.bmp"), dir.file("ship.spr"), dir.file("ship.msk")};
  std::vector<int> events;

  void run(std::int32_t& transparent, bool useFirstColor,
           const std::function<void(std::uint8_t)>& alsoOnProgress = {}) {
    convert::ConvertToSprite(work, files, transparent, useFirstColor, [&](std::uint8_t pct) {
      events.push_back(pct);
      if (alsoOnProgress) alsoOnProgress(pct);
    });
  }
};

TEST(SpriteConverter, ReportsTheSingleSchedulePerRowAndWritesTheSpriteBetweenThePasses) {
  Conversion c;
  writePicture(PixelGrid::filled(10, 4, R), c.files.BitmapFilename);
  std::vector<bool> spriteExists, maskExists;
  std::int32_t transparent = static_cast<std::int32_t>(W);
  c.run(transparent, false, [&](std::uint8_t) {
    spriteExists.push_back(fs::exists(c.files.SpriteFilename));
    maskExists.push_back(fs::exists(c.files.MaskFilename));
  });
  EXPECT_EQ(c.events, (std::vector<int>{0, 9, 18, 26, 35, 35, 51, 68, 84, 100}));
  EXPECT_EQ(spriteExists, (std::vector<bool>{false, false, false, false, false,
                                             true, true, true, true, true}));
  EXPECT_EQ(maskExists, std::vector<bool>(10, false));
  EXPECT_TRUE(fs::exists(c.files.MaskFilename));
}

struct PixelCase {
  const char* name;
  PixelGrid picture;
  std::int32_t transparentIn;
  bool useFirstColor;
  std::int32_t transparentOut;
  PixelGrid sprite;
  PixelGrid mask;
};

constexpr std::int32_t colour(ColorRef c) { return static_cast<std::int32_t>(c); }

const PixelCase kPixelCases[] = {
    {"NoTransparentPixel", {{R, G, B}, {C, M, Y}}, colour(W), false, colour(W),
     {{R, G, B}, {C, M, Y}}, PixelGrid::filled(3, 2, K)},
    {"AllTransparent", PixelGrid::filled(3, 2, M), colour(M), false, colour(M),
     PixelGrid::filled(3, 2, K), PixelGrid::filled(3, 2, W)},
    {"Mixed", {{W, R, W}, {G, W, B}}, colour(W), false, colour(W),
     {{K, R, K}, {G, K, B}}, {{W, K, W}, {K, W, K}}},
    // A system colour value: the top byte is never set in a pixel.
    {"TopByteMatchesNothing", {{W, R}, {W, W}}, static_cast<std::int32_t>(0x80FFFFFFu), false,
     static_cast<std::int32_t>(0x80FFFFFFu), {{W, R}, {W, W}}, PixelGrid::filled(2, 2, K)},
    {"TopByteOneMatchesNothing", {{W, R}, {W, W}}, 0x01FFFFFF, false, 0x01FFFFFF,
     {{W, R}, {W, W}}, PixelGrid::filled(2, 2, K)},
    {"UseFirstColorOverridesAndWritesBack", {{O, W, O}, {G, O, W}}, colour(W), true, colour(O),
     {{K, W, K}, {G, K, W}}, {{W, K, W}, {K, W, K}}},
    {"BlackTransparentStaysBlack", {{K, R}, {P, K}}, colour(K), false, colour(K),
     {{K, R}, {P, K}}, {{W, K}, {K, W}}},
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class SpriteConverterPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SpriteConverterPixels, WritesSpriteAndMask) {
  const PixelCase& p = GetParam();
  for (const auto& [tx, ty] : {std::pair{15.0f, 15.0f}, std::pair{12.0f, 20.0f}}) {
    SCOPED_TRACE(::testing::Message() << "twips per pixel " << tx << " x " << ty);
    ScopedTwipsPerPixel twips(tx, ty);
    Conversion c;
    writePicture(p.picture, c.files.BitmapFilename);
    std::int32_t transparent = p.transparentIn;
    c.run(transparent, p.useFirstColor);
    EXPECT_EQ(transparent, p.transparentOut);
    EXPECT_EQ(readPicture(c.files.SpriteFilename), p.sprite);
    EXPECT_EQ(readPicture(c.files.MaskFilename), p.mask);
    EXPECT_EQ(gridOf(c.work.pixels()), p.mask) << "the work surface keeps the finished mask";
    EXPECT_EQ(c.events.size(), 2u * static_cast<std::size_t>(p.picture.height() + 1));
    EXPECT_EQ(readPicture(c.files.BitmapFilename), p.picture) << "the source is not changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteConverterPixels, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteConverter, DiscardsWhatTheWorkSurfaceHeldBefore) {
  Conversion c;
  c.work.resize(7, 7, G);
  writePicture({{R, W}}, c.files.BitmapFilename);
  std::int32_t transparent = colour(W);
  c.run(transparent, false);
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{R, K}}));
  EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{K, W}}));
}

// Where the sprite is written over the source (the same file by any name), the
// mask comes from the picture read first: the source file then holds the sprite.
TEST(SpriteConverter, ASpriteWrittenOverTheSourceLeavesTheMaskOfTheSource) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&, const std::string& source)> spriteName;
  };
  const Case cases[] = {
      {"the same name", [](const TempDir&, const std::string& source) { return source; }},
      {"another spelling",
       [](const TempDir& dir, const std::string&) { return dir.file("./ship.bmp"); }},
      {"a symbolic link",
       [](const TempDir& dir, const std::string& source) {
         fs::create_symlink(source, dir.file("link.bmp"));
         return dir.file("link.bmp");
       }},
      {"a hard link",
       [](const TempDir& dir, const std::string& source) {
         std::error_code error;
         fs::create_hard_link(source, dir.file("hard.bmp"), error);
         return error ? std::string() : dir.file("hard.bmp");  // empty: no hard links here
       }},
  };
  const PixelGrid picture{{M, K, R}, {K, M, M}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Conversion c;
    writePicture(picture, c.files.BitmapFilename);
    c.files.SpriteFilename = k.spriteName(c.dir, c.files.BitmapFilename);
    if (c.files.SpriteFilename.empty()) GTEST_SKIP() << "this system makes no hard links";
    std::int32_t transparent = colour(M);
    c.run(transparent, false);
    EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{K, K, R}, {K, K, K}}));
    EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{W, K, K}, {K, W, W}}));
  }
}

// A symbolic link named as the source, with the sprite written to the file it names.
TEST(SpriteConverter, ASourceNamedByALinkToTheSpriteFileKeepsItsMask) {
  Conversion c;
  writePicture({{R, W}}, c.files.SpriteFilename);
  fs::create_symlink(c.files.SpriteFilename, c.files.BitmapFilename);
  std::int32_t transparent = colour(W);
  c.run(transparent, false);
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{R, K}}));
  EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{K, W}}));
}

// The mask pass reads what the source file holds by then, whatever happened to it
// since the first read. The source is written a while before the conversion, so
// that its times alone could tell an untouched file from a changed one.
struct SourceChange {
  const char* name;
  bool spriteIsSource;
  std::function<void(const std::string& source)> onFirstEvent;
  PixelGrid mask;
};

void rewriteInPlace(const PixelGrid& grid, const std::string& path) {
  const std::vector<std::byte> bytes = platform::encodeBmp(pixelsOf(*pictureOf(grid)));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const PixelGrid kSource{{W, R}, {G, W}};
const PixelGrid kChanged{{R, W}, {W, W}};  // the same size and file length

const SourceChange kSourceChanges[] = {
    {"Untouched", false, [](const std::string&) {}, {{W, K}, {K, W}}},
    {"ReplacedWhole", false, [](const std::string& f) { writePicture(kChanged, f); },
     {{K, W}, {W, W}}},
    {"RewrittenInPlace", false, [](const std::string& f) { rewriteInPlace(kChanged, f); },
     {{K, W}, {W, W}}},
    {"ReplacedByAnotherSize", false,
     [](const std::string& f) { writePicture(PixelGrid{{W, W, R}}, f); }, {{W, W, K}}},
    // The pass visits the columns of the first read's width: the last one stays.
    {"ReplacedByAWiderOne", false,
     [](const std::string& f) { writePicture(PixelGrid{{W, R, W, R}}, f); }, {{W, K, W, R}}},
    {"TouchedOnly", false,
     [](const std::string& f) {
       fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(1));
     },
     {{W, K}, {K, W}}},
    // The sprite written between the passes replaces the source: the first read stands.
    {"SpriteIsTheSource", true, [](const std::string&) {}, {{W, K}, {K, W}}},
    {"SpriteIsTheSourceAndRewritten", true,
     [](const std::string& f) { rewriteInPlace(kChanged, f); }, {{W, K}, {K, W}}},
};

void PrintTo(const SourceChange& c, std::ostream* os) { *os << c.name; }

class SpriteConverterSourceChanges : public ::testing::TestWithParam<SourceChange> {};

TEST_P(SpriteConverterSourceChanges, TheMaskComesFromTheFileAsItIsThen) {
  const SourceChange& change = GetParam();
  Conversion c;
  if (change.spriteIsSource) c.files.SpriteFilename = c.files.BitmapFilename;
  writePicture(kSource, c.files.BitmapFilename);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::int32_t transparent = colour(W);
  c.run(transparent, false, [&](std::uint8_t) {
    if (c.events.size() == 1) change.onFirstEvent(c.files.BitmapFilename);
  });
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{K, R}, {G, K}}));
  EXPECT_EQ(readPicture(c.files.MaskFilename), change.mask);
  EXPECT_EQ(c.events.size(), 6u) << "both passes go by the first read's size";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteConverterSourceChanges, ::testing::ValuesIn(kSourceChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions that stop landing one on each pixel (here the screen's resolution
// changes in a Progress handler) are read and written at the pixels they fall on.
TEST(SpriteConverter, FollowsTheScreensResolutionWhenItChangesDuringAPass) {
  ScopedTwipsPerPixel screen(15, 15);
  std::optional<ScopedTwipsPerPixel> coarser;
  Conversion c;
  writePicture({{W, R, W, G}, {R, W, G, B}}, c.files.BitmapFilename);
  std::int32_t transparent = colour(W);
  c.run(transparent, false, [&](std::uint8_t) {
    if (c.events.size() == 4) coarser.emplace(30.0f, 30.0f);  // after the mask pass's first row
  });
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{K, R, K, G}, {R, K, G, B}}));
  // Then rows 1 and 2 fall on pixel rows 0 and 1, columns 0..4 on pixels 0, 0, 1,
  // 1, 2: the last pixel of row 1 is never visited.
  EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{W, K, W, K}, {K, W, K, B}}));
}

TEST(SpriteConverter, OverwritesExistingOutputsWhole) {
  Conversion c;
  writePicture(PixelGrid::filled(9, 9, B), c.files.SpriteFilename);
  writePicture(PixelGrid::filled(9, 9, B), c.files.MaskFilename);
  writePicture({{R, W}}, c.files.BitmapFilename);
  std::int32_t transparent = colour(W);
  c.run(transparent, false);
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{R, K}}));
  EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{K, W}}));
}

// What a failure leaves: the error, the events raised before it, and exactly
// these files in the folder (no temporary file beside them).
struct FailureCase {
  const char* name;
  std::function<void(Conversion&)> arrange;
  std::function<void(Conversion&, std::uint8_t)> duringProgress;
  std::int32_t error;
  std::size_t events;
  std::set<std::string> filesLeft;
  const char* fifoLeft = nullptr;  // a FIFO arranged in an output's place
};

const FailureCase kFailures[] = {
    {"MissingSource", [](Conversion&) {}, {}, 53, 0, {}},
    {"SourceNotAPicture",
     [](Conversion& c) { std::ofstream(c.files.BitmapFilename) << "not a picture"; }, {}, 481, 0,
     {"ship.bmp"}},
    {"SpriteFolderMissing",
     [](Conversion& c) {
       writePicture({{R, W}}, c.files.BitmapFilename);
       c.files.SpriteFilename = c.dir.file("nowhere/ship.spr");
     },
     {}, 76, 2, {"ship.bmp"}},
    {"SpriteNamesAFolder",
     [](Conversion& c) {
       writePicture({{R, W}}, c.files.BitmapFilename);
       fs::create_directory(c.files.SpriteFilename);
     },
     {}, 75, 2, {"ship.bmp", "ship.spr"}},
    {"MaskNamesAFolder",
     [](Conversion& c) {
       writePicture({{R, W}}, c.files.BitmapFilename);
       fs::create_directory(c.files.MaskFilename);
     },
     {}, 75, 4, {"ship.bmp", "ship.spr", "ship.msk"}},
    // A FIFO in an output's place is no picture file to replace: it stays.
    {"SpriteNamesAFifo",
     [](Conversion& c) {
       writePicture({{R, W}}, c.files.BitmapFilename);
       ::mkfifo(c.files.SpriteFilename.c_str(), 0644);
     },
     {}, 75, 2, {"ship.bmp", "ship.spr"}, "ship.spr"},
    {"MaskNamesAFifo",
     [](Conversion& c) {
       writePicture({{R, W}}, c.files.BitmapFilename);
       ::mkfifo(c.files.MaskFilename.c_str(), 0644);
     },
     {}, 75, 4, {"ship.bmp", "ship.spr", "ship.msk"}, "ship.msk"},
    {"SourceGoneBetweenThePasses",
     [](Conversion& c) { writePicture({{R, W}}, c.files.BitmapFilename); },
     [](Conversion& c, std::uint8_t pct) {
       if (pct == 35 && c.events.size() == 2) fs::remove(c.files.BitmapFilename);
     },
     53, 2, {"ship.spr"}},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SpriteConverterFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SpriteConverterFailures, LeaveTheFilesAlreadyWrittenAndNoOthers) {
  const FailureCase& f = GetParam();
  Conversion c;
  f.arrange(c);
  if (f.fifoLeft && !fs::is_fifo(c.dir.path() / f.fifoLeft)) GTEST_SKIP() << "this system makes no FIFOs";
  std::int32_t transparent = colour(W);
  try {
    c.run(transparent, false, [&](std::uint8_t pct) {
      if (f.duringProgress) f.duringProgress(c, pct);
    });
    FAIL() << "no error raised";
  } catch (const platform::AutomationError& e) {
    EXPECT_EQ(e.Number(), f.error) << e.Description();
  }
  EXPECT_EQ(c.events.size(), f.events);
  EXPECT_EQ(filesIn(c.dir.path()), f.filesLeft);
  if (f.fifoLeft) {
    EXPECT_TRUE(fs::is_fifo(c.dir.path() / f.fifoLeft));
  }
  if (fs::is_regular_file(c.files.SpriteFilename)) {
    EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{R, K}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteConverterFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Outputs named by symbolic links are written through them: the links stay and
// the files they name take the pictures.
TEST(SpriteConverter, WritesThroughSymbolicLinks) {
  Conversion c;
  writePicture({{R, W}}, c.files.BitmapFilename);
  fs::create_directory(c.dir.path() / "real");
  fs::create_symlink("real/sprite.bmp", c.files.SpriteFilename);
  fs::create_symlink(c.dir.path() / "real" / "mask.bmp", c.files.MaskFilename);
  std::int32_t transparent = colour(W);
  c.run(transparent, false);
  EXPECT_TRUE(fs::is_symlink(c.files.SpriteFilename));
  EXPECT_TRUE(fs::is_symlink(c.files.MaskFilename));
  EXPECT_EQ(readPicture(c.dir.file("real/sprite.bmp")), (PixelGrid{{R, K}}));
  EXPECT_EQ(readPicture(c.dir.file("real/mask.bmp")), (PixelGrid{{K, W}}));
  EXPECT_EQ(filesIn(c.dir.path() / "real"), (std::set<std::string>{"mask.bmp", "sprite.bmp"}));
}

// A name as long as the file system allows is written like any other.
TEST(SpriteConverter, WritesFilesWithTheLongestNames) {
  Conversion c;
  writePicture({{R, W}}, c.files.BitmapFilename);
  const std::string stem(251, 's');
  c.files.SpriteFilename = c.dir.file(stem + ".spr");
  c.files.MaskFilename = c.dir.file(stem + ".msk");
  std::int32_t transparent = colour(W);
  c.run(transparent, false);
  EXPECT_EQ(readPicture(c.files.SpriteFilename), (PixelGrid{{R, K}}));
  EXPECT_EQ(readPicture(c.files.MaskFilename), (PixelGrid{{K, W}}));
  EXPECT_EQ(filesIn(c.dir.path()).size(), 3u);
}

// A read-only target keeps its old content and the call fails. Root writes any
// file, so the case means nothing there.
TEST(SpriteConverter, ReadOnlySpriteFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not apply";
  Conversion c;
  writePicture({{R, W}}, c.files.BitmapFilename);
  writePicture(PixelGrid::filled(2, 2, B), c.files.SpriteFilename);
  ::chmod(c.files.SpriteFilename.c_str(), 0444);
  std::int32_t transparent = colour(W);
  EXPECT_TRUE(raises([&] { c.run(transparent, false); }, {70, "Permission denied"}));
  EXPECT_EQ(c.events.size(), 2u);
  EXPECT_EQ(readPicture(c.files.SpriteFilename), PixelGrid::filled(2, 2, B));
  EXPECT_EQ(filesIn(c.dir.path()), (std::set<std::string>{"ship.bmp", "ship.spr"}));
}

}  // namespace
}  // namespace pixmura::testing
