// Scripts run through `pixmura run`; each checks what it sees with assert.
#include <gtest/gtest.h>

#include <fstream>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

// The parameter is a script's file name within hostScriptsDir().
class Script : public ::testing::TestWithParam<const char*> {};

// `extra` follows the script's path on the command line. The script finds the test's own folder in
// PIXMURA_TEST_OUT, and runPixmura() adds the registry.
ProgramResult runScript(const std::string& name, const TempDir& dir,
                        std::vector<std::string> extra = {}) {
  std::vector<std::string> args{"run", hostScriptsDir() + "/" + name};
  args.insert(args.end(), extra.begin(), extra.end());
  return runPixmura(args, {{"PIXMURA_EXAMPLES", PIXMURA_EXAMPLES_DIR},
                           {"PIXMURA_TEST_OUT", dir.path().string()}});
}

// A failed assert in the script is an uncaught Lua error and so a failing exit code. Stderr must
// be empty as well, so a mere warning fails the test too.
TEST_P(Script, RunsToItsEnd) {
  TempDir dir;
  const ProgramResult result = runScript(GetParam(), dir);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(HostScripts, Script,
                         ::testing::Values("calls_and_properties.lua", "errors.lua",
                                           "set_new_object.lua", "transfer_sprite.lua", "hostile_values.lua",
                                           "form_lifetime.lua",
                                           "progress.lua", "property_changes.lua"),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "errors.lua" becomes "errors". Two scripts that differ only after
                           // the first dot would clash.
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST(ScriptFailures, AnUncaughtControlErrorFailsWithItsFields) {
  TempDir dir;
  const ProgramResult result = runScript("uncaught.lua", dir);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("pixmura: error: 1001: Sprite Nr. 7 doesn't exist!\n"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("PixmuraHelp.hlp, context 40"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("uncaught.lua:4"), std::string::npos) << result.err;
}

// One script does not parse and the other is never created; rfind from position 0 asks that the
// message open stderr, not just occur in it.
TEST(ScriptFailures, LuaErrorsAndMissingScriptsFail) {
  TempDir dir;
  const std::string broken = dir.file("broken.lua");
  std::ofstream(broken) << "local x = = 1\n";
  for (const std::string& script : {broken, dir.file("missing.lua")}) {
    const ProgramResult result = runPixmura({"run", script});
    EXPECT_EQ(result.exitCode, 1) << script;
    EXPECT_EQ(result.err.rfind("pixmura: error: ", 0), 0u) << result.err;
  }
}

TEST(ScriptFailures, LongNamesInMessagesKeepTheirStartAndEnd) {
  // Ten million bytes of a name in a description, in a subject and as the source.
  TempDir dir;
  const std::string script = dir.file("long_names.lua");
  // The first two errors are caught and checked inside the script: the pattern wants the start of
  // the name, three literal dots, then its end. The last one is left uncaught, so that the program
  // itself has to print the long source.
  std::ofstream(script) << "local long = 'start' .. string.rep('n', 10000000)\n"
                           "local form = Form(2, 2)\n"
                           "local ok, e = pcall(form.SavePicture, form, long .. '.gif')\n"
                           "assert(#tostring(e) < 400, #tostring(e))\n"
                           "assert(tostring(e):find('startn+%.%.%.n+%.gif$'), tostring(e))\n"
                           "ok, e = pcall(function() return form[long .. 'End'] end)\n"
                           "assert(e.Number == 438 and #tostring(e) < 400, #tostring(e))\n"
                           "assert(tostring(e):find('startn+%.%.%.n+End$'), tostring(e))\n"
                           "error({Number = 5, Description = 'd', Source = long .. 'Source'})\n";
  const ProgramResult result = runPixmura({"run", script});
  EXPECT_EQ(result.exitCode, 1);
  // On failure only the first 2000 bytes are shown, as the text could hold the whole ten million.
  EXPECT_LT(result.err.size(), 2000u) << result.err.substr(0, 2000);
  // A failed assert in the script would end it with another message, so finding error 5 also shows
  // that the checks inside it passed.
  EXPECT_NE(result.err.find("pixmura: error: 5: d\n"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("  source: startnnn"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("nnn...nnn"), std::string::npos) << result.err;
  // The line break after "Source" shows that the name's true end was kept.
  EXPECT_NE(result.err.find("nnnSource\n"), std::string::npos) << result.err;
}

TEST(ScriptOutput, TheFirstFormIsWrittenWithTheSizeGiven) {
  TempDir dir;
  const std::string out = dir.file("form.png");
  const ProgramResult result =
      runScript("default_form.lua", dir, {"--size", "4x3", "--out", out});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "wrote " + out + "\n");
  const auto picture = platform::LoadPicture(out);
  // These stop the test on a wrong size, since the loop below reads 3 rows of 4 pixels without
  // further checks.
  ASSERT_EQ(picture->width(), 4);
  ASSERT_EQ(picture->height(), 3);
  const auto view = pixelsOf(*picture);
  // Of the 12 pixels only the one in column 2 of row 1, counted from 0, is green; the other 11 are
  // red.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(platform::colorRefOf(view.row(y)[x]),
                x == 2 && y == 1 ? platform::rgb(0, 255, 0) : platform::rgb(255, 0, 0))
          << x << "," << y;
}

// The greeting in stdout shows that the script did run: the lack of a form can only be known
// afterwards, unlike an output path that cannot be written.
TEST(ScriptOutput, WithoutAFormThereIsNothingToWrite) {
  TempDir dir;
  const std::string script = dir.file("empty.lua");
  std::ofstream(script) << "print('hello')\n";
  const ProgramResult result = runPixmura({"run", script, "--out", dir.file("x.png")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "hello\n");
  EXPECT_NE(result.err.find("made no form"), std::string::npos) << result.err;
}

// An output that cannot be written is refused before the script runs.
TEST(ScriptOutput, AnUnwritableOutputIsRefusedBeforeTheScriptRuns) {
  TempDir dir;
  // The folder "none" is never made, so the path has no place to go.
  const std::string script = dir.file("form.lua"), noFolder = dir.file("none/out.png");
  std::ofstream(script) << "print('ran')\nForm(4, 4)\n";
  const ProgramResult result = runPixmura({"run", script, "--out", noFolder});
  EXPECT_EQ(result.exitCode, 1);
  // The script prints before it makes its form, so empty output means that it was not started.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("pixmura: error: 76: Path not found: " + noFolder + "\n", 0), 0u)
      << result.err;
}

// A VBScript file, for the Windows program, is named as such and not run as Lua.
TEST(ScriptFailures, AVBScriptFileIsRefusedWithWhatRunsIt) {
  TempDir dir;
  // Both spellings are tried because the extension has to be recognised whatever its case.
  for (const char* name : {"hello.vbs", "HELLO.VBS"}) {
    const std::string script = dir.file(name);
    // The content is valid Lua and would print if it were run, so the refusal must rest on the
    // file's name.
    std::ofstream(script) << "print('ran')\n";
    const ProgramResult result = runPixmura({"run", script});
    // A refused kind of file gives 2, where the failing scripts above give 1.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "pixmura: error: " + script +
                              " is a VBScript file: this program runs Lua scripts only "
                              "(pixmura.exe on Windows runs VBScript)\n");
  }
}

}  // namespace
}  // namespace pixmura::testing
