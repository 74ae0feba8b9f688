// The command line: help, usage errors, and the commands that show the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

// Runs the built program as a child process and judges it by its exit code, by the text on its two
// output streams and by the files it leaves. The tests hold it to one convention: 0 for success, 1
// for a command that was understood but failed, 2 for a command line that is wrong in itself.
// Scripts, pictures and registry files are made in a temporary folder of the test that needs them,
// so the tests do not depend on each other's order.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CommandLine, EveryCommandHasHelp) {
  for (const std::string command :
       {"demo", "convert", "run", "typelib", "about", "register", "unregister"}) {
    const ProgramResult result = runPixmura({command, "--help"});
    EXPECT_EQ(result.exitCode, 0) << command;
    // The command's name is part of the text looked for, so a subcommand that printed the general
    // help instead would fail here.
    EXPECT_TRUE(contains(result.out, "Usage: pixmura " + command)) << result.out;
    // The parser's own notation is no part of an option's syntax.
    for (const char* notation : {"Excludes:", "RRGGBB:", "FILE:"})
      EXPECT_FALSE(contains(result.out, notation)) << result.out;
  }
  const ProgramResult top = runPixmura({"--help"});
  EXPECT_EQ(top.exitCode, 0);
  EXPECT_TRUE(contains(top.out, "convert")) << top.out;
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases{
      {},
      {"paint"},
      {"convert", "in.bmp"},
      {"convert", "in.bmp", "out.bmp", "--transparent", "12345"},
      {"convert", "in.bmp", "out.bmp", "--transparent", "FF00FF", "--first-color"},
      {"run"},
      {"run", "s.lua", "--size", "0x10"},
      {"run", "s.lua", "--size", "big"},
      {"run", "s.lua", "--out", "form.jpg"},
      {"about", "--out", "about.gif"},
      {"typelib", "--html"},
  };
  for (const auto& args : cases) {
    const ProgramResult result = runPixmura(args);
    EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(args);
    // A search with rfind from position 0 can match only at the very start, so 0 means the error
    // text begins with this prefix; text printed before it would give npos.
    EXPECT_EQ(result.err.rfind("pixmura: error: ", 0), 0u) << result.err;
  }
  // The same conflict as in the list above with the options the other way round, here compared
  // with the whole error text, including the closing hint about --help.
  EXPECT_EQ(runPixmura({"convert", "in.bmp", "out.bmp", "--first-color", "--transparent", "FF00FF"}).err,
            "pixmura: error: --first-color: cannot go with --transparent: each chooses the "
            "transparent colour\nRun with --help for more information.\n");
}

TEST(CommandLine, FailuresPrintTheErrorNumberAndWhatItIsAboutAndExitWithOne) {
  TempDir dir;
  // The folder "none" is not created, so a file inside it cannot be written. The script is valid,
  // which leaves the output path as the cause of the failure in the run case.
  const std::string script = dir.file("form.lua"), noFolder = dir.file("none/out.png");
  std::ofstream(script) << "Form(4, 4)\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"convert", dir.file("missing.bmp"), dir.file("sprite.bmp")},
       "53: File not found: " + dir.file("missing.bmp")},
      {{"about", "--out", noFolder}, "76: Path not found: " + noFolder},
      {{"run", script, "--out", noFolder}, "76: Path not found: " + noFolder},
  };
  for (const auto& [args, message] : cases) {
    const ProgramResult result = runPixmura(args);
    EXPECT_EQ(result.exitCode, 1) << args.front();
    // The line break is part of the text looked for, so the message has to end there: extra words
    // after the path would fail.
    EXPECT_TRUE(contains(result.err, "pixmura: error: " + message + "\n")) << result.err;
  }
}

TEST(CommandLine, AnUnknownCommandIsNamedAndTheCommandsListed) {
  const ProgramResult result = runPixmura({"frobnicate"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("pixmura: error: unknown command 'frobnicate'\n", 0), 0u) << result.err;
  EXPECT_TRUE(contains(result.err, "demo, convert, run, typelib, about, register, unregister"))
      << result.err;
}

TEST(CommandLine, PrintsItsVersion) {
  const ProgramResult result = runPixmura({"--version"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "pixmura 1.1.0\n");
}

// Scripts that fail name the member or argument an error is about.
TEST(CommandLine, ScriptErrorsNameTheMemberOrArgument) {
  TempDir dir;
  // The expected texts differ in what they can name: an unknown member by its own name, argument 1
  // of LoadBitmap by position and parameter name, argument 3 of ShowBitmap by position alone, and
  // a property's value, which has no position, by the property.
  const std::pair<std::string, std::string> cases[] = {
      {"px:LoadBitmapp(1, 'x.bmp')",
       "438: Object doesn't support this property or method: LoadBitmapp"},
      {"px:LoadBitmap('one', 'x.bmp')", "13: Type mismatch: argument 1 (BitmapNumber) of LoadBitmap"},
      {"px:ShowBitmap(1, 0, {})", "13: Type mismatch: argument 3 of ShowBitmap"},
      {"px.SpriteOrder = {}", "13: Type mismatch: the value given to SpriteOrder"},
  };
  for (const auto& [call, message] : cases) {
    const std::string script = dir.file("failing.lua");
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the program reads it. Opening it again for the next case truncates the
    // file.
    std::ofstream(script) << "local px = Form(8, 8):AddControl('Pixmura1')\n" << call << "\n";
    const ProgramResult result = runPixmura({"run", script});
    EXPECT_EQ(result.exitCode, 1) << call;
    EXPECT_TRUE(contains(result.err, "pixmura: error: " + message + "\n")) << result.err;
  }
}

// A window that no display can show is said, and the command goes on without it.
TEST(CommandLine, ADisplayWithoutAServerGoesOnWithoutAWindow) {
  if (!programExists("timeout")) GTEST_SKIP() << "needs coreutils' timeout";
  TempDir dir;
  const std::string script = dir.file("form.lua");
  std::ofstream(script) << "Form(8, 8):AddControl('Pixmura1')\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", script, "--window"}, {"about"}}) {
    // Builds the command line "timeout 30 program args...": a window that did open would wait for
    // a user, and after 30 seconds timeout ends the program and returns a code other than 0, which
    // fails the check below.
    std::vector<std::string> bounded{"30", pixmuraProgram()};
    bounded.insert(bounded.end(), args.begin(), args.end());
    const ProgramResult result =
        runProgram("timeout", bounded,
                   {{"DISPLAY", ":987"},
                    {"WAYLAND_DISPLAY", ""},
                    {"PIXMURA_REGISTRY", testRegistry()},
                    // SDL's video system keeps what it took from D-Bus to the end.
                    {"LSAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(result.exitCode, 0) << args.front() << ": " << result.err;
    EXPECT_TRUE(contains(result.err, "going on without a window")) << result.err;
  }
}

TEST(Typelib, ListsTheMembersWithTheirDispIds) {
  const ProgramResult result = runPixmura({"typelib"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(contains(result.out, "type library PixmuraControl 28.0")) << result.out;
  EXPECT_TRUE(contains(result.out, "0x60030003  Sub LoadBitmap(ByRef BitmapNumber As Integer, "
                                   "ByRef BitmapFilename As String)"))
      << result.out;
  EXPECT_TRUE(contains(result.out, "ocOrderByNumber = 1")) << result.out;
  // Compares positions in the listing, so Refresh has to come first. If Refresh were absent, find
  // would give npos, the largest value, and the check would fail.
  EXPECT_LT(result.out.find("Refresh"), result.out.find("TransferSprite"));
}

TEST(Typelib, PrintsIdl) {
  const ProgramResult result = runPixmura({"typelib", "--idl"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(contains(result.out, "library PixmuraControl")) << result.out;
  EXPECT_TRUE(contains(result.out, "dispinterface __Pixmura")) << result.out;
}

// --idl is MIDL's dialect; widl's leaves out what widl refuses.
TEST(Typelib, PrintsIdlInEitherDialect) {
  const ProgramResult midl = runPixmura({"typelib", "--idl=midl"});
  const ProgramResult widl = runPixmura({"typelib", "--idl=widl"});
  ASSERT_EQ(midl.exitCode, 0) << midl.err;
  ASSERT_EQ(widl.exitCode, 0) << widl.err;
  // A bare --idl has to mean the same as --idl=midl, byte for byte.
  EXPECT_EQ(midl.out, runPixmura({"typelib", "--idl"}).out);
  EXPECT_TRUE(contains(widl.out, "dispinterface __Pixmura")) << widl.out;
  EXPECT_LT(widl.out.size(), midl.out.size());
  // A dialect outside the two known ones counts as a usage error, hence 2 and not 1.
  EXPECT_EQ(runPixmura({"typelib", "--idl=msidl"}).exitCode, 2);
}

TEST(About, RendersTheDialogToAPicture) {
  TempDir dir;
  const std::string out = dir.file("about.png");
  const ProgramResult result = runPixmura({"about", "--out", out});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "wrote " + out + "\n");
  const auto picture = platform::LoadPicture(out);
  // The client area measures 382 x 201 pixels; the frame and caption come around it.
  EXPECT_GT(picture->width(), 382);
  EXPECT_GT(picture->height(), 201);
}

// As SavePicture in scripts and run --out: the extension chooses PNG or BMP.
TEST(About, TheExtensionChoosesTheFormat) {
  TempDir dir;
  // Reads the first two bytes, enough to tell the formats apart. The string starts as two zero
  // bytes, so a missing or empty file matches neither signature.
  auto firstBytes = [](const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes(2, '\0');
    file.read(bytes.data(), 2);
    return bytes;
  };
  // The upper-case .BMP checks that the extension is compared without regard to case.
  const std::string bmp = dir.file("about.BMP"), png = dir.file("about.png");
  for (const std::string& out : {bmp, png}) {
    const ProgramResult result = runPixmura({"about", "--out", out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  EXPECT_EQ(firstBytes(bmp), "BM");
  // A PNG file starts with byte 0x89 and the letters PNG. The hex escape ends before P because P
  // is not a hex digit.
  EXPECT_EQ(firstBytes(png), "\x89P");
  // An extension that is neither format is refused as a usage error, and the last check makes sure
  // that no file was created on the way to the refusal.
  const ProgramResult other = runPixmura({"about", "--out", dir.file("about.txt")});
  EXPECT_EQ(other.exitCode, 2);
  EXPECT_TRUE(contains(other.err, "ends in .png or .bmp")) << other.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("about.txt")));
}

TEST(About, WithoutADisplayPrintsTheDialogsText) {
  // Both variables are emptied because either one could lead to a display on the machine that runs
  // the tests. Unlike a display name without a server, this prints the dialog as text.
  const ProgramResult result = runPixmura({"about"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out.rfind("About Pixmura\n", 0), 0u) << result.out;
  EXPECT_TRUE(contains(result.out, "Version 1.1.0")) << result.out;
}

TEST(Registration, RegisterAndUnregisterChangeTheRegistryFile) {
  TempDir dir;
  // The folder "config" does not exist yet, so register has to create it as well as the file.
  const std::string registry = dir.file("config/registry");
  // Passed to both commands, so that unregister works on the file that register wrote and the
  // user's own registry file stays out of the test.
  const std::map<std::string, std::string> env{{"PIXMURA_REGISTRY", registry}};
  const ProgramResult registered = runPixmura({"register"}, env);
  ASSERT_EQ(registered.exitCode, 0) << registered.err;
  EXPECT_TRUE(contains(registered.out, "registered ")) << registered.out;
  std::ifstream in(registry);
  // The extra parentheses around the first iterator matter: without them the line would declare a
  // function named text instead of a string.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(contains(text, "PixmuraControl.Pixmura\\CLSID = {")) << text;
  EXPECT_TRUE(contains(text, "InprocServer32 = /")) << text;

  const ProgramResult unregistered = runPixmura({"unregister"}, env);
  ASSERT_EQ(unregistered.exitCode, 0) << unregistered.err;
  std::ifstream after(registry);
  const std::string rest((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
  // Looks only for the control's name, so other content may stay. A file removed altogether reads
  // as empty text and passes too.
  EXPECT_FALSE(contains(rest, "PixmuraControl.Pixmura")) << rest;
}

}  // namespace
}  // namespace pixmura::testing
