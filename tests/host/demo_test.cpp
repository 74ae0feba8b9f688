// pixmura demo: frames, the final picture and the contact sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "platform/pictures/portable/picture_content.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;

// Runs the demo without an X display into a temporary folder and reads back the pictures it wrote.
// Pictures are compared by size and then pixel by pixel, so the final picture can be matched with
// the last frame and told from the first. A second run, given a path that cannot become a folder,
// has to fail with nothing on its standard output.
bool samePixels(const platform::Picture& a, const platform::Picture& b) {
  // Must come first: the loop reads a's width and height from b as well, and would run past a
  // smaller b.
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(pixelsOf(a).row(y), pixelsOf(a).row(y) + a.width(), pixelsOf(b).row(y)))
      return false;
  return true;
}

TEST(Demo, WritesAFramePerStepTheFinalPictureAndAContactSheet) {
  TempDir dir;
  const fs::path out = dir.path() / "demo";
  const ProgramResult result = runPixmura({"demo", "--out", out.string()}, {{"DISPLAY", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("contact sheet: " + (out / "contact-sheet.png").string()),
            std::string::npos)
      << result.out;

  std::vector<fs::path> frames;
  for (const auto& entry : fs::directory_iterator(out / "frames")) frames.push_back(entry.path());
  // A directory is listed in no set order. The number at the start of each name is padded, as in
  // "01-", so sorting by text puts 02 before 10 and makes front and back the first and last steps.
  std::sort(frames.begin(), frames.end());
  ASSERT_GE(frames.size(), 10u);
  EXPECT_EQ(frames.front().filename().string().substr(0, 3), "01-");

  const auto final = platform::LoadPicture((out / "final.png").string());
  EXPECT_TRUE(samePixels(*final, *platform::LoadPicture(frames.back().string())));
  EXPECT_FALSE(samePixels(*final, *platform::LoadPicture(frames.front().string())));
  const auto sheet = platform::LoadPicture((out / "contact-sheet.png").string());
  EXPECT_GT(sheet->width(), 3 * final->width());
  EXPECT_GT(sheet->height(), 4 * final->height());
  EXPECT_TRUE(fs::exists(out / "ship_sprite.msk"));
}

// A folder that cannot be made is said with the way out, before the scene runs.
TEST(Demo, AnOutputFolderThatCannotBeMadeIsSaidBeforeTheScene) {
  TempDir dir;
  // A plain file in the middle of the path makes creating anything beneath it fail with "Not a
  // directory", whatever rights the user has.
  std::ofstream(dir.file("taken")) << "a file where the folder would go\n";
  const fs::path out = dir.path() / "taken" / "demo";
  const ProgramResult result = runPixmura({"demo", "--out", out.string()}, {{"DISPLAY", ""}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "pixmura: error: cannot make the folder " + (out / "frames").string() +
                            ": Not a directory; choose another folder with --out\n");
}

}  // namespace
}  // namespace pixmura::testing
