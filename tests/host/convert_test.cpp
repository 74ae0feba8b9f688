// pixmura convert: the two files, and its progress on a terminal and off one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <csignal>
#include <regex>
#include <set>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "platform/raster/portable/pixel_buffer.hpp"

namespace pixmura::testing {
namespace {

// A picture with white around a red square: white is the default transparent colour.
std::string writePicture(const TempDir& dir, int width, int height) {
  platform::PixelBuffer pixels(width, height, platform::pixelWordOf(platform::kWhite));
  // The red square covers the middle half of each side. For 8 x 8 that is rows and columns 2 to 5,
  // so the tests can take pixel (0, 0) as white surroundings and pixel (4, 4) as red.
  for (int y = height / 4; y < height * 3 / 4; ++y)
    for (int x = width / 4; x < width * 3 / 4; ++x)
      pixels.view().row(y)[x] = platform::pixelWordOf(platform::rgb(200, 0, 0));
  const std::string path = dir.file("picture.bmp");
  platform::saveBmp(pixels.view(), path);
  return path;
}

// Collects the first group of each match, in the order of the text, so that group has to be digits
// or stoi throws. The iterator keeps a pointer to the pattern; a temporary passed by the caller
// lives long enough, as it lasts until the call's full expression ends.
std::vector<int> percentages(const std::string& text, const std::regex& pattern) {
  std::vector<int> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.push_back(std::stoi((*it)[1]));
  return found;
}

TEST(Convert, WritesTheSpriteAndTheMaskAndPrintsThem) {
  TempDir dir;
  const std::string input = writePicture(dir, 8, 8);
  // With --quiet no progress lines are printed, which is what lets the next check compare the
  // whole output.
  const ProgramResult result = runPixmura({"convert", input, dir.file("s.bmp"), "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "transparent colour FFFFFF\nwrote " + dir.file("s.bmp") + "\nwrote " +
                            dir.file("s.msk") + "\n");
  // The mask is white where the source has the transparent colour and black elsewhere; the sprite
  // is black in the transparent part and keeps the source's colour in the rest.
  const auto mask = platform::LoadPicture(dir.file("s.msk"));
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*mask).row(0)[0]), platform::kWhite);
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*mask).row(4)[4]), platform::kBlack);
  const auto sprite = platform::LoadPicture(dir.file("s.bmp"));
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*sprite).row(0)[0]), platform::kBlack);
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*sprite).row(4)[4]), platform::rgb(200, 0, 0));
}

TEST(Convert, TheTransparentColourCanBeGivenOrTakenFromTheFirstPixel) {
  TempDir dir;
  const std::string input = writePicture(dir, 8, 8);
  // C80000 is red, green, blue in hex, and C8 is 200, so this is the square's own colour. The
  // roles swap: pixel (4, 4), black in the default mask, turns white.
  ProgramResult given =
      runPixmura({"convert", input, dir.file("a.bmp"), "--quiet", "--transparent", "C80000"});
  ASSERT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*platform::LoadPicture(dir.file("a.msk"))).row(4)[4]),
            platform::kWhite);
  // The first pixel is white, so the colour printed is the same FFFFFF as by default. Progress
  // lines are printed here too, so the text is searched for and not compared whole.
  ProgramResult first = runPixmura({"convert", input, dir.file("b.bmp"), "--first-color"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("transparent colour FFFFFF\n"), std::string::npos) << first.out;
}

// Both targets are checked before the conversion starts: a failure names the file
// and leaves neither written.
TEST(Convert, ATargetThatCannotBeWrittenIsNamedAndNothingIsWritten) {
  TempDir dir;
  const std::string input = writePicture(dir, 8, 8);
  // A folder sits where the mask for taken.bmp would go. The sprite's own path is free, so only a
  // check of the second target can find the trouble.
  std::filesystem::create_directory(dir.path() / "taken.msk");
  // The three cases fail in different places: the mask's path is a folder, the sprite's folder is
  // missing, and the sprite's path names a folder itself.
  const std::pair<std::string, std::string> cases[] = {
      {dir.file("taken.bmp"), "75: Path/File access error: " + dir.file("taken.msk")},
      {dir.file("no/such/folder/s.bmp"), "76: Path not found: " + dir.file("no/such/folder/s.bmp")},
      {dir.path().string() + "/", "75: Path/File access error: " + dir.path().string() + "/"},
  };
  for (const auto& [sprite, message] : cases) {
    const ProgramResult result = runPixmura({"convert", input, sprite, "--quiet"});
    EXPECT_EQ(result.exitCode, 1) << sprite;
    EXPECT_NE(result.err.find("pixmura: error: " + message + "\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // The sprite could have been written; that it is absent shows the mask's path was checked first.
  EXPECT_FALSE(std::filesystem::exists(dir.file("taken.bmp")));
}

// The sprite written over its source: the mask still shows the source's shape.
TEST(Convert, ASpriteOverItsSourceKeepsTheSourcesMask) {
  TempDir dir;
  const std::string input = writePicture(dir, 8, 8);
  // Input and sprite are the same path. The mask goes to picture.msk beside it.
  const ProgramResult result = runPixmura({"convert", input, input, "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto mask = platform::LoadPicture(dir.file("picture.msk"));
  // This is the pixel that tells. In the finished sprite the surroundings are black, so a mask
  // made from the overwritten file would find no white there and come out black at (0, 0).
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*mask).row(0)[0]), platform::kWhite);
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*mask).row(4)[4]), platform::kBlack);
  const auto sprite = platform::LoadPicture(input);
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*sprite).row(0)[0]), platform::kBlack);
  EXPECT_EQ(platform::colorRefOf(pixelsOf(*sprite).row(4)[4]), platform::rgb(200, 0, 0));
}

TEST(Convert, ASpriteFileNotNamedBmpIsWrittenAsABmpWithAWarning) {
  TempDir dir;
  const std::string input = writePicture(dir, 8, 8);
  const ProgramResult result = runPixmura({"convert", input, dir.file("s.png"), "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "pixmura: warning: " + dir.file("s.png") +
                            " is written as a BMP picture, whatever its name says\n");
  std::ifstream written(dir.file("s.png"), std::ios::binary);
  std::string magic(2, '\0');
  written.read(magic.data(), 2);
  EXPECT_EQ(magic, "BM");
  // An upper-case extension is still a BMP name and gives no warning.
  EXPECT_EQ(runPixmura({"convert", input, dir.file("s.BMP"), "--quiet"}).err, "");
}

TEST(Convert, OffATerminalProgressComesAsPlainLines) {
  TempDir dir;
  const std::string input = writePicture(dir, 20, 40);
  const ProgramResult result = runPixmura({"convert", input, dir.file("s.bmp")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // A carriage return is how the bar redraws itself in place; in a pipe or log file it would be
  // clutter.
  EXPECT_EQ(result.out.find('\r'), std::string::npos);
  const auto seen = percentages(result.out, std::regex("progress (\\d+)% (sprite|mask)\n"));
  ASSERT_FALSE(seen.empty()) << result.out;
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 100);
  // At most a line per tenth, however many rows.
  std::set<int> tenths;
  // insert reports false for a value already in the set. 30 and 35 would both give 3 and fail, so
  // there can be at most eleven lines, for tenths 0 to 10.
  for (int pct : seen) EXPECT_TRUE(tenths.insert(pct / 10).second) << result.out;
}

// Interrupted, it ends as the signal ends a program, says how far it got, and
// leaves no temporary file: a file being written is finished first.
TEST(Convert, AnInterruptedConversionSaysSoAndLeavesNoTemporaryFile) {
  struct Case {
    const char* before;  // what it printed when the signal came
    int signal;
    // Selects both the expected message and the expected set of files below.
    bool spriteWritten;
  };
  // The sprite is written between 30% and 40%, the mask after 100%.
  for (const Case& c : {Case{"progress 0% sprite\n", SIGINT, false},
                        Case{"progress 0% sprite\nprogress 10% sprite\nprogress 20% sprite\n"
                             "progress 30% sprite\nprogress 40% mask\n",
                             SIGTERM, true}}) {
    SCOPED_TRACE(c.before);
    TempDir dir;
    const std::string input = writePicture(dir, 1000, 1000);
    const ProgramResult result =
        runPixmuraInterrupted({"convert", input, dir.file("s.bmp")}, c.before, c.signal);
    // The line that waited is written, then the conversion ends.
    EXPECT_EQ(result.out.rfind(c.before, 0), 0u) << result.out;
    // The process has to die of the signal itself, not exit with a code of its own, so that a
    // calling shell can see it was interrupted.
    EXPECT_EQ(result.endedBySignal, c.signal) << result.out << result.err;
    const std::string said = c.spriteWritten ? dir.file("s.bmp") + " was written, " +
                                                   dir.file("s.msk") + " was not"
                                             : "nothing was written";
    EXPECT_EQ(result.err, "pixmura: error: conversion interrupted: " + said + "\n");
    // The names of all entries are compared as a set, so a leftover temporary file fails the test
    // whatever it is called.
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      files.insert(entry.path().filename().string());
    const std::set<std::string> left =
        c.spriteWritten ? std::set<std::string>{"picture.bmp", "s.bmp"} : std::set<std::string>{"picture.bmp"};
    EXPECT_EQ(files, left);
  }
}

TEST(Convert, OnATerminalABarMovesInPlace) {
  TempDir dir;
  const std::string input = writePicture(dir, 600, 400);
  // Starts at a value that means failure, so the assertion below cannot pass unless the call
  // stores a real exit code.
  int exitCode = -1;
  const std::string screen =
      runPixmuraOnTerminal({"convert", input, dir.file("big.bmp")}, 60, exitCode);
  ASSERT_EQ(exitCode, 0) << screen;
  const auto bars = percentages(screen, std::regex("\r\\[[#-]+\\] +(\\d+)% (sprite|mask)"));
  // More than 50 redraws are expected, far finer than the one line per tenth printed off a
  // terminal.
  ASSERT_GT(bars.size(), 50u) << screen.substr(0, 400);
  EXPECT_EQ(bars.front(), 0);
  EXPECT_EQ(bars.back(), 100);
  // Sprite and mask share one scale: the percentage must not fall back when the work passes from
  // one to the other.
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
  // Each redraw fits the terminal's width.
  const auto first = screen.find('\r');
  // The distance between two carriage returns counts the first one, so 60 allows at most 59
  // characters of bar. Without a second return, npos makes the difference huge and the check
  // fails.
  EXPECT_LE(screen.find('\r', first + 1) - first, 60u);
  EXPECT_NE(screen.find("wrote " + dir.file("big.msk")), std::string::npos);
  EXPECT_EQ(platform::LoadPicture(dir.file("big.msk"))->width(), 600);
}

}  // namespace
}  // namespace pixmura::testing
