// The registry as the program uses it: commands read it and never write it, the
// control comes from the library the registry names or else from the program's
// own, and a registry that cannot be read or written is said and gone past.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/hosting/portable/binary_interface.hpp"
#include "tests/host/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another checkout's registration: the library it names is not there.
std::string registrationOf(const std::string& library) {
  return "PixmuraControl.Pixmura\\CLSID = {E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}\n"
         "CLSID\\{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}\\InprocServer32 = " +
         library + "\n";
}

// Each command that places a control on a form, with what it needs.
std::vector<std::vector<std::string>> commandsWithAControl(const TempDir& dir) {
  const std::string script = dir.file("form.lua");
  std::ofstream(script) << "Form(8, 8):AddControl('Pixmura1'):Refresh()\n";
  return {{"run", script},
          {"convert", std::string(PIXMURA_EXAMPLES_DIR) + "/ship.bmp", dir.file("ship.bmp"), "--quiet"},
          {"demo", "--out", dir.file("demo")},
          {"about", "--out", dir.file("about.png")}};
}

ProgramResult runWithRegistry(const std::vector<std::string>& args, const std::string& registry) {
  return runPixmura(args, {{"PIXMURA_REGISTRY", registry},
                           {"PIXMURA_EXAMPLES", PIXMURA_EXAMPLES_DIR},
                           {"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""}});
}

TEST(Registry, NoCommandButRegisterAndUnregisterWritesIt) {
  TempDir dir;
  const std::string missing = dir.file("none/registry"), other = dir.file("registry");
  const std::string otherCheckout = registrationOf(dir.file("elsewhere/libpixmura.so.1"));
  std::ofstream(other) << otherCheckout;
  for (const auto& args : commandsWithAControl(dir)) {
    for (const std::string& registry : {missing, other}) {
      const ProgramResult result = runWithRegistry(args, registry);
      EXPECT_EQ(result.exitCode, 0) << args.front() << ": " << result.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("none"))) << args.front();
    EXPECT_EQ(contentOf(other), otherCheckout) << args.front();
  }
}

// No registry is no registration and says nothing; one that names a library that
// is not there (another checkout's, removed) says so, once, and the program's own
// library is used.
TEST(Registry, ALibraryItNamesThatIsNotThereIsSaidOnce) {
  TempDir dir;
  const std::string library = dir.file("elsewhere/libpixmura.so.1"), other = dir.file("registry");
  std::ofstream(other) << registrationOf(library);
  for (const auto& args : commandsWithAControl(dir)) {
    EXPECT_EQ(runWithRegistry(args, dir.file("none/registry")).err, "") << args.front();
    const ProgramResult result = runWithRegistry(args, other);
    EXPECT_EQ(result.exitCode, 0) << args.front() << ": " << result.err;
    const std::string said = "pixmura: warning: the registry names " + library +
                             ", which is not there; the control comes from ";
    EXPECT_EQ(result.err.rfind(said, 0), 0u) << args.front() << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

// A registry that is no registry is named once, with the line it stumbles on.
TEST(Registry, OneThatIsMalformedIsNamedOnce) {
  TempDir dir;
  const std::string registry = dir.file("registry");
  std::ofstream(registry) << "not a registry line\n";
  const ProgramResult result = runWithRegistry({"about", "--out", dir.file("a.png")}, registry);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::size_t named = 0;
  for (auto at = result.err.find(registry); at != std::string::npos; at = result.err.find(registry, at + 1))
    ++named;
  EXPECT_EQ(named, 1u) << result.err;
  EXPECT_TRUE(contains(result.err, "pixmura: warning: 321: Invalid file format: " + registry +
                                       ", line 1"))
      << result.err;
}

// A registry file whose folder cannot be made: a file stands where the folder
// would go, which stops the superuser too.
TEST(Registry, OneThatCannotBeWrittenDoesNotStopConvert) {
  TempDir dir;
  std::ofstream(dir.file("config")) << "a file, not a folder\n";
  const std::string registry = dir.file("config/registry");
  const ProgramResult convert = runWithRegistry(
      {"convert", std::string(PIXMURA_EXAMPLES_DIR) + "/ship.bmp", dir.file("s.bmp"), "--quiet"},
      registry);
  EXPECT_EQ(convert.exitCode, 0) << convert.err;
  EXPECT_TRUE(fs::exists(dir.file("s.msk")));
  const ProgramResult registered = runWithRegistry({"register"}, registry);
  EXPECT_EQ(registered.exitCode, 1);
  EXPECT_TRUE(contains(registered.err, registry)) << registered.err;
}

// A folder in the registry file's place cannot be read: the warning names it.
TEST(Registry, OneThatCannotBeReadIsNamedAndGonePast) {
  TempDir dir;
  fs::create_directory(dir.path() / "registry");
  const std::string registry = dir.file("registry");
  const ProgramResult convert = runWithRegistry(
      {"convert", std::string(PIXMURA_EXAMPLES_DIR) + "/ship.bmp", dir.file("s.bmp"), "--quiet"},
      registry);
  EXPECT_EQ(convert.exitCode, 0) << convert.err;
  EXPECT_TRUE(contains(convert.err, "pixmura: warning: 75: Path/File access error: " + registry))
      << convert.err;
  for (const std::string command : {"register", "unregister"}) {
    const ProgramResult result = runWithRegistry({command}, registry);
    EXPECT_EQ(result.exitCode, 1) << command;
    EXPECT_TRUE(contains(result.err, "pixmura: error: 75: Path/File access error: " + registry))
        << result.err;
  }
}

// A library the registry names is what a host loads: a file there that is no
// library cannot make the control, one that is not there is passed over.
TEST(Registry, TheLibraryItNamesIsUsedWhenItIsThere) {
  TempDir dir;
  const std::string notALibrary = dir.file("libpixmura.so.1");
  std::ofstream(notALibrary) << "not a library\n";
  const std::string registry = dir.file("registry");
  std::ofstream(registry) << registrationOf(notALibrary);
  const ProgramResult result = runWithRegistry({"about", "--out", dir.file("a.png")}, registry);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(contains(result.err, "pixmura: error: 429: ActiveX component can't create object: " +
                                       notALibrary))
      << result.err;
}

// A library built from other public headers (here the real one with another
// interface id in it) would be called across two layouts: it is passed over,
// with a warning, for the program's own.
TEST(Registry, ALibraryOfAnotherBuildIsPassedOver) {
  TempDir dir;
  std::string id = platform::binaryInterfaceId().text().substr(1, 36);
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string library = contentOf(PIXMURA_LIBRARY_FILE);
  const auto at = library.find(id);
  ASSERT_NE(at, std::string::npos);
  library[at] = library[at] == '0' ? '1' : '0';
  const std::string other = dir.file("libpixmura.so.1");
  std::ofstream(other, std::ios::binary) << library;
  const std::string registry = dir.file("registry");
  std::ofstream(registry) << registrationOf(other);

  const ProgramResult result = runWithRegistry({"about", "--out", dir.file("a.png")}, registry);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(contains(result.err, "pixmura: warning: the registry names " + other +
                                       ", a build of another version; the control comes from "))
      << result.err;
}

TEST(Registry, UnregisterWithoutOurEntriesHasNothingToRemove) {
  TempDir dir;
  const std::string registry = dir.file("registry");
  const std::string others = "Other.Control\\CLSID = {00000000-0000-0000-0000-000000000001}\n";
  std::ofstream(registry) << others;
  for (const std::string& file : {registry, dir.file("missing")}) {
    const ProgramResult result = runWithRegistry({"unregister"}, file);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "nothing to remove: " + file +
                              " holds no registration of the Pixmura control\n");
  }
  EXPECT_EQ(contentOf(registry), others);
  EXPECT_FALSE(fs::exists(dir.file("missing")));
}

}  // namespace
}  // namespace pixmura::testing
