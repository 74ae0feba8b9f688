/*
 * Tests RegistryFile, a set of key and value entries kept as lines of "key = value" text. Entries
 * come in through parse, load or set and go out through text or save, and the tests follow them
 * around that circle. Malformed text raises 321 with the source and line, and entries that the
 * text could not hold are refused by set with 5. Tests that touch the disk work in a temporary
 * folder of their own, and those that touch the environment restore it.
 */
#include "platform/hosting/posix/registry_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <initializer_list>
#include <optional>

#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::platform {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, because setenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which is not the same as setting it to empty text.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left behind empty. The name is kept
  // as a pointer, so it must outlive this object; the tests pass literals.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  // A copy would restore the variable a second time, possibly after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(RegistryFile, LocationComesFromTheSettingThenTheUsersConfigFolder) {
  {
    // Both variables are set here to show which one wins. The setting names the file itself, while
    // XDG_CONFIG_HOME names a folder to which pixmura/registry is added.
    ScopedEnv registry("PIXMURA_REGISTRY", "/tmp/elsewhere/reg");
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(RegistryFile::defaultLocation(), "/tmp/elsewhere/reg");
  }
  {
    ScopedEnv registry("PIXMURA_REGISTRY", nullptr);
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/xdg");
    EXPECT_EQ(RegistryFile::defaultLocation(), "/tmp/xdg/pixmura/registry");
  }
  ScopedEnv registry("PIXMURA_REGISTRY", "");
  // XDG_CONFIG_HOME must be removed for this part, or a value from the user's own environment
  // would be taken before HOME.
  ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnv home("HOME", "/home/someone");
  EXPECT_EQ(RegistryFile::defaultLocation(), "/home/someone/.config/pixmura/registry");
}

TEST(RegistryFile, EntriesRoundTripThroughTheTextWithCaseInsensitiveKeys) {
  auto registry = RegistryFile::parse(
      "# comment\n\nCLSID\\{A}\\InprocServer32 = /lib/x.so\nCLSID\\{A}\\Control = \nOther = a = "
      "b\n");
  // The comment and the blank line are not entries, but a key with nothing after its separator is
  // one.
  EXPECT_EQ(registry.size(), 3u);
  EXPECT_EQ(registry.get("clsid\\{a}\\inprocserver32"), "/lib/x.so");
  EXPECT_EQ(registry.get("CLSID\\{A}\\Control"), "");
  // The first separator splits the line, and later ones belong to the value.
  EXPECT_EQ(registry.get("Other"), "a = b");
  EXPECT_EQ(registry.get("Missing"), std::nullopt);
  // Other letter case names the same entry, so this replaces the value of Other. With Control
  // erased next, two of the three entries remain; erasing a key that is not there changes nothing.
  registry.set("OTHER", "c");
  registry.erase("clsid\\{A}\\control");
  registry.erase("not there");
  const auto again = RegistryFile::parse(registry.text());
  EXPECT_EQ(again.size(), 2u);
  EXPECT_EQ(again.get("Other"), "c");
  EXPECT_EQ(again.text(), registry.text());
}

TEST(RegistryFile, ReadsLinesEndedWithCarriageReturnAndLineFeedAsWithLineFeed) {
  // The last line has no line end here but has one in the other text, so both endings of a file
  // are covered.
  const char* lf = "# comment\n\nCLSID\\{A}\\InprocServer32 = /lib/x.so\nEmpty = \nLast = z";
  const char* crlf = "# comment\r\n\r\nCLSID\\{A}\\InprocServer32 = /lib/x.so\r\nEmpty = \r\nLast = z\r\n";
  const auto expected = RegistryFile::parse(lf);
  const auto read = RegistryFile::parse(crlf);
  EXPECT_EQ(read.size(), 3u);
  EXPECT_EQ(read.get("CLSID\\{A}\\InprocServer32"), "/lib/x.so");
  EXPECT_EQ(read.get("Empty"), "");
  // Equal texts also show that no carriage return stayed behind in a value.
  EXPECT_EQ(read.text(), expected.text());
}

TEST(RegistryFile, RefusesMalformedLinesNamingTheFileAndTheLine) {
  struct Case {
    const char* text;
    int line;
  };
  for (const auto& [text, line] : std::initializer_list<Case>{
           {"no separator here\n", 1},
           {" = value without key\n", 1},
           {"A = b\nc\n", 2},
           {"# one\r\n\r\nA = b\r\nno separator\r\n", 4},
           {"A = b\rB = c\n", 1},  // a lone CR is no line end
           {"A = b\n\n\n=\n", 4}}) {
    SCOPED_TRACE(text);
    const std::string where = ", line " + std::to_string(line);
    // A structured binding cannot be captured by name in C++17, so the lambda makes its own copy.
    // Without a second argument to parse, the message calls the source "registry".
    EXPECT_TRUE(testing::raises([text = text] { RegistryFile::parse(text); },
                                {321, "Invalid file format: registry" + where}));
    EXPECT_TRUE(testing::raises([text = text] { RegistryFile::parse(text, "/etc/reg"); },
                                {321, "Invalid file format: /etc/reg" + where}));
  }
  testing::TempDir dir;
  const auto file = dir.path() / "registry";
  std::ofstream(file) << "Good = 1\r\nBad\r\n";
  // Loading names the source by its path, so the user can find the file.
  EXPECT_TRUE(testing::raises([&] { RegistryFile::load(file); },
                              {321, "Invalid file format: " + file.string() + ", line 2"}));
}

TEST(RegistryFile, RefusesWhatItCannotHold) {
  RegistryFile registry;
  const testing::ExpectedError invalidArgument{5, "Invalid procedure call or argument"};
  // Each of these would read back as something else. A line break would split the entry in two,
  // and the key "a = b" would come back as key a with the value "b = value".
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"key", "two\nlines"}, {"key", "carriage\rreturn"}, {"a = b", "value"},
           {"two\nlines", "value"}, {"", "value"}}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(testing::raises([&, key = key, value = value] { registry.set(key, value); }, invalidArgument));
  }
  EXPECT_EQ(registry.size(), 0u);
}

TEST(RegistryFile, AMissingFileIsEmptyAndSavingCreatesItsFolder) {
  testing::TempDir dir;
  // Neither of the two folders above the file exists yet, so saving has to create more than one
  // level.
  const auto file = dir.path() / "deep" / "er" / "registry";
  EXPECT_EQ(RegistryFile::load(file).size(), 0u);
  RegistryFile registry;
  registry.set("Key", "value");
  registry.save(file);
  EXPECT_EQ(RegistryFile::load(file).get("Key"), "value");
}

TEST(RegistryFile, SavingReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  testing::TempDir dir;
  const auto file = dir.path() / "registry";
  std::ofstream(file) << "Old = entry\n";
  ::chmod(file.c_str(), 0640);
  RegistryFile registry;
  registry.set("New", "entry");
  registry.save(file);
  const auto loaded = RegistryFile::load(file);
  EXPECT_EQ(loaded.get("Old"), std::nullopt);
  EXPECT_EQ(loaded.get("New"), "entry");
  // The replaced file's mode carries over to the new content. A plain new file would usually get
  // another one, such as 0644 under a umask of 022.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::mask,
            static_cast<std::filesystem::perms>(0640));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  // A temporary file left beside the registry would make this 2.
  EXPECT_EQ(files, 1u);
}

TEST(RegistryFile, AFileThatCannotBeWrittenIsReportedAndKept) {
  // Permission bits do not hold back the superuser, so the save below would succeed and the test
  // would fail for no fault of the code.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  testing::TempDir dir;
  const auto folder = dir.path() / "locked";
  std::filesystem::create_directory(folder);
  // Written before the folder is locked. The file keeps its own mode, so the refusal below comes
  // from the folder, in which nothing can be created or renamed.
  std::ofstream(folder / "registry") << "Kept = yes\n";
  ::chmod(folder.c_str(), 0500);
  RegistryFile registry;
  EXPECT_TRUE(testing::raises([&] { registry.save(folder / "registry"); },
                              {70, "Permission denied"}));
  ::chmod(folder.c_str(), 0700);
  // The failed save must leave the old entries readable, not a truncated file.
  EXPECT_EQ(RegistryFile::load(folder / "registry").get("Kept"), "yes");
}

}  // namespace
}  // namespace pixmura::platform
