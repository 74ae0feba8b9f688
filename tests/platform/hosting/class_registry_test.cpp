/*
 * Looks up the server library of a class through a registry file named by PIXMURA_REGISTRY. The
 * fixture points the variable at a path in a temporary folder before each test and unsets it
 * afterwards. A test puts text there with write and then calls registeredServer, and without a
 * call to write there is no file at all.
 */
#include "platform/hosting/class_registry.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace pixmura::platform {
namespace {

class ClassRegistry : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("PIXMURA_REGISTRY", registry_.c_str(), 1); }
  void TearDown() override { ::unsetenv("PIXMURA_REGISTRY"); }
  void write(const char* text) const { std::ofstream(registry_) << text; }

  testing::TempDir dir_;
  // Built from dir_, which must therefore be declared first.
  std::string registry_ = dir_.file("registry");
};

// Some.Control leads through its class id to a library. Half.Registered stops at a class id that
// has no InprocServer32 entry, so it has no server.
constexpr const char* kRegistered =
    "Some.Control\\CLSID = {E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}\n"
    "CLSID\\{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}\\InprocServer32 = /lib/some.so.1\n"
    "Half.Registered\\CLSID = {00000000-0000-0000-0000-000000000001}\n";

TEST_F(ClassRegistry, TheLocationIsTheRegistryFile) {
  EXPECT_EQ(registryLocation(), registry_);
}

// Ended with CR LF, as a registry edited on Windows, the file reads the same.
std::string withLineEnds(std::string text, const std::string& end) {
  // The search goes on behind the inserted text. With CR LF that is at + 2; from at + 1 it would
  // find the same LF again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + end.size()))
    text.replace(at, 1, end);
  return text;
}

TEST_F(ClassRegistry, TheServerOfAClassByItsProgIdOrClassId) {
  const struct {
    const char* name;
    std::optional<std::string> server;
  } cases[] = {
      {"Some.Control", "/lib/some.so.1"},
      {"some.control", "/lib/some.so.1"},
      {"{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}", "/lib/some.so.1"},
      {"e59ed12d-af85-4f07-9aec-fcbdf93b52c1", "/lib/some.so.1"},
      {"Half.Registered", std::nullopt},
      {"Not.Registered", std::nullopt},
      {"{00000000-0000-0000-0000-000000000002}", std::nullopt},
  };
  for (const char* end : {"\n", "\r\n"}) {
    // Opening the stream truncates the file, so the second pass does not add to the first.
    write(withLineEnds(kRegistered, end).c_str());
    for (const auto& c : cases) EXPECT_EQ(registeredServer(c.name), c.server) << c.name;
  }
}

TEST_F(ClassRegistry, NoRegistryFileRegistersNothingAndABrokenOneRaises) {
  EXPECT_EQ(registeredServer("Some.Control"), std::nullopt);
  write("not an entry\n");
  EXPECT_THROW(registeredServer("Some.Control"), std::runtime_error);
}

}  // namespace
}  // namespace pixmura::platform
