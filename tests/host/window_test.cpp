// --window under Xvfb: a screenshot of the screen holds exactly the form's picture.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "platform/pictures/posix/picture_content.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

bool matchesAt(const platform::Picture& screen, const platform::Picture& form, int left, int top) {
  for (int y = 0; y < form.height(); ++y)
    if (!std::equal(pixelsOf(form).row(y), pixelsOf(form).row(y) + form.width(),
                    pixelsOf(screen).row(top + y) + left))
      return false;
  return true;
}

std::optional<std::pair<int, int>> find(const platform::Picture& screen,
                                        const platform::Picture& form) {
  for (int top = 0; top + form.height() <= screen.height(); ++top)
    for (int left = 0; left + form.width() <= screen.width(); ++left)
      if (pixelsOf(screen).row(top)[left] == pixelsOf(form).row(0)[0] &&
          matchesAt(screen, form, left, top))
        return std::pair{left, top};
  return std::nullopt;
}

// D-Bus and the X server's client libraries keep allocations to the end of the
// process; the headless tests check the program's own memory.
const std::pair<std::string, std::string> kNoLeakCheck{"LSAN_OPTIONS", "detect_leaks=0"};

// Runs a script with --window under Xvfb and returns the screenshot taken while
// its windows are up; the form's own picture goes to `form`.
platform::PictureRef screenWhileRunning(const std::string& script, const std::string& form,
                                        const TempDir& dir) {
  const std::string shot = dir.file("shot.png");
  const ProgramResult result = runProgram(
      "xvfb-run", {"-a", "-s", "-screen 0 640x480x24", "sh", hostScriptsDir() + "/../window_shot.sh",
                   pixmuraProgram(), hostScriptsDir() + "/" + script, form, shot},
      {{"PIXMURA_EXAMPLES", PIXMURA_EXAMPLES_DIR},
       {"PIXMURA_REGISTRY", testRegistry()},
       kNoLeakCheck});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  return result.exitCode == 0 ? platform::LoadPicture(shot) : nullptr;
}

bool canShowWindows() { return programExists("xvfb-run") && programExists("import"); }

TEST(Window, ShowsWhatIsOnTheForm) {
  if (!canShowWindows()) GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";
  TempDir dir;
  const std::string form = dir.file("form.png");
  const auto screen = screenWhileRunning("window_scene.lua", form, dir);
  ASSERT_TRUE(screen);
  const auto picture = platform::LoadPicture(form);
  ASSERT_EQ(picture->width(), 96);
  EXPECT_TRUE(find(*screen, *picture).has_value()) << "the form's picture is not on the screen";
}

TEST(Window, ShowsTheAboutBoxAScriptOpensAsADialogOfItsOwn) {
  if (!canShowWindows()) GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";
  TempDir dir;
  const std::string about = dir.file("about.png");
  ASSERT_EQ(runPixmura({"about", "--out", about}).exitCode, 0);
  const auto screen = screenWhileRunning("about_window.lua", dir.file("form.png"), dir);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(find(*screen, *platform::LoadPicture(about)).has_value())
      << "the About box is not on the screen";
}

// Escape, q and the close box each close the form's window, and the program ends.
TEST(Window, ClosesOnEscapeQAndTheCloseBox) {
  if (!canShowWindows()) GTEST_SKIP() << "needs xvfb-run and ImageMagick's import";
  if (closeWindowProgram().empty()) GTEST_SKIP() << "needs Xlib's headers to build close_window";
  TempDir dir;
  const std::string script = dir.file("form.lua");
  std::ofstream(script) << "Form(40, 30):AddControl('Pixmura1')\n";
  for (const std::string how : {"escape", "q", "close"}) {
    // The program is bounded: one whose window stays open fails here, not by hanging.
    const ProgramResult result = runProgram(
        "xvfb-run",
        {"-a", "-s", "-screen 0 320x240x24", "sh", "-c",
         "timeout 60 \"$0\" run \"$1\" --window & \"$2\" \"pixmura - $1\" \"$3\"; wait $!",
         pixmuraProgram(), script, closeWindowProgram(), how},
        {{"PIXMURA_REGISTRY", testRegistry()}, kNoLeakCheck});
    EXPECT_EQ(result.exitCode, 0) << how << ": " << result.err;
  }
}

}  // namespace
}  // namespace pixmura::testing
