/*
 * Checks writing a server's registry entries, removing them and finding the server again.
 * registerServer and unregisterServer report a failure by their HResult, and the tests compare the
 * whole file text afterwards to see that a failed call changed nothing. findServer goes from a
 * ProgID or class id to the parsed class id and the library file. The fixture starts each test
 * with a small registry in a temporary folder.
 */
#include "platform/hosting/registration.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace pixmura::platform {
namespace {

constexpr const char* kRegistryText =
    "# Pixmura registry: one \"key = value\" line per entry\n"
    "Other\\Key = kept\n"
    "Server\\Old = before\n";

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("PIXMURA_REGISTRY", registry_.c_str(), 1);
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the test body runs.
    std::ofstream(registry_) << kRegistryText;
  }
  void TearDown() override { ::unsetenv("PIXMURA_REGISTRY"); }

  // Reads the file directly rather than through the registry code, so the comparisons also cover
  // the comment line and the order of entries.
  std::string text() const {
    std::ifstream in(registry_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  testing::TempDir dir_;
  std::string registry_ = dir_.file("registry");
};

TEST_F(Registration, WritesTheEntriesBesideTheOthersAndRemovesOnlyTheKeysGiven) {
  const std::vector<RegistryEntry> entries{{"Server\\Old", "after"}, {"Server\\New", "/lib/x.so"}};
  ASSERT_EQ(registerServer(entries), HResult::Ok);
  // The old key gets its new value, and the entries stand in the order of their keys, not in the
  // order given.
  EXPECT_EQ(text(),
            "# Pixmura registry: one \"key = value\" line per entry\n"
            "Other\\Key = kept\n"
            "Server\\New = /lib/x.so\n"
            "Server\\Old = after\n");
  // Keys match in any case, and a key without an entry is no failure.
  const std::vector<std::string> keys{"SERVER\\new", "server\\old", "Server\\Never"};
  ASSERT_EQ(unregisterServer(keys), HResult::Ok);
  EXPECT_EQ(text(),
            "# Pixmura registry: one \"key = value\" line per entry\n"
            "Other\\Key = kept\n");
}

TEST_F(Registration, AFailureLeavesTheRegistryAsItWas) {
  // The second entry cannot be held: the first is not written either.
  const std::vector<RegistryEntry> unholdable{{"Server\\New", "x"}, {"Server\\Two", "line\nbreak"}};
  EXPECT_EQ(registerServer(unholdable), HResult::RegistrationFailed);
  EXPECT_EQ(text(), kRegistryText);

  // A registry that does not parse must be left alone: rewriting it would lose what its owner had
  // in it.
  std::ofstream(registry_) << "not an entry\n";
  const std::vector<RegistryEntry> entries{{"Server\\New", "x"}};
  EXPECT_EQ(registerServer(entries), HResult::RegistrationFailed);
  const std::vector<std::string> keys{"Server\\Old"};
  EXPECT_EQ(unregisterServer(keys), HResult::RegistrationFailed);
  EXPECT_EQ(text(), "not an entry\n");
}

TEST_F(Registration, FindsTheServerOfAProgIdOrClassIdWhereBothAreRegistered) {
  constexpr const char* kClassId = "{0A1B2C3D-0000-0000-0000-00000000000F}";
  const std::vector<RegistryEntry> entries{
      {"Some.Control\\CLSID", kClassId},
      {std::string("CLSID\\") + kClassId + "\\InprocServer32", "/lib/some.so"},
      {"Unserved.Control\\CLSID", "{0A1B2C3D-0000-0000-0000-000000000001}"},
      {"Broken.Control\\CLSID", "not a class id"}};
  ASSERT_EQ(registerServer(entries), HResult::Ok);
  for (const char* name : {"Some.Control", "some.control", kClassId,
                           "{0a1b2c3d-0000-0000-0000-00000000000f}"}) {
    SCOPED_TRACE(name);
    const auto server = findServer(name);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->classId, Guid::parse(kClassId));
    EXPECT_EQ(server->libraryFile, "/lib/some.so");
  }
  // These fail for different reasons: no library for the class, a CLSID value that does not parse,
  // a key that is no ProgID, no entry at all, and an empty name.
  for (const char* name : {"Unserved.Control", "Broken.Control", "Other\\Key", "Missing", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(findServer(name));
  }
}

}  // namespace
}  // namespace pixmura::platform
