/*
 * Tests how createObject fails when the registry file named by PIXMURA_REGISTRY does not lead to a
 * library. A name that cannot be resolved raises 429, while a registry that cannot be read raises
 * an error of its own, so a broken file is not mistaken for an unknown class. The fixture sets the
 * variable for each test, and the file exists only once writeRegistry has run.
 */
#include "platform/hosting/object_creation.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

class CreateObject : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("PIXMURA_REGISTRY", registry_.c_str(), 1); }
  void TearDown() override { ::unsetenv("PIXMURA_REGISTRY"); }
  void writeRegistry(const std::string& text) const { std::ofstream(registry_) << text; }

  testing::TempDir dir_;
  std::string registry_ = dir_.file("registry");
};

TEST_F(CreateObject, WhatTheRegistryDoesNotNameCannotBeCreated) {
  const testing::ExpectedError cantCreate{429, "ActiveX component can't create object"};
  EXPECT_TRUE(raises([] { createObject("PixmuraControl.Pixmura"); }, cantCreate));  // no file yet
  constexpr const char* kClassId = "{00000000-0000-0000-0000-000000000001}";
  // The first name leads to something that is no class id, and the second to a class id without a
  // library. The loop also tries that class id directly.
  writeRegistry("PixmuraControl.Pixmura\\CLSID = not a class id\nOther\\CLSID = " +
                std::string(kClassId) + "\n");  // and no library for the class
  for (const char* name : {"PixmuraControl.Pixmura", "Other", kClassId}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(raises([&] { createObject(name); }, cantCreate));
  }
}

TEST_F(CreateObject, ARegistryThatCannotBeReadRaisesItsOwnError) {
  writeRegistry("# ours\r\nnot an entry\r\n");
  EXPECT_TRUE(raises([] { createObject("PixmuraControl.Pixmura"); },
                     {321, "Invalid file format: " + registry_ + ", line 2"}));
  const std::string folder = dir_.file("folder");
  std::filesystem::create_directory(folder);
  ::setenv("PIXMURA_REGISTRY", folder.c_str(), 1);
  // The location now names a folder, which exists but cannot be read as a file, so it is not
  // treated like a missing registry.
  EXPECT_TRUE(
      raises([] { createObject("PixmuraControl.Pixmura"); }, {75, "Path/File access error"}));
}

}  // namespace
}  // namespace pixmura::platform
