/*
 * Checks that App reports the file it was loaded from and the folder around it, and that its
 * project name is what errors carry as their source by default. The tests share no state.
 */
#include "platform/hosting/app_info.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "tests/support/program_file.hpp"

namespace pixmura::platform {
namespace {

namespace fs = std::filesystem;

// Linked statically, the library's file is this test program.
TEST(App, LibraryFileIsTheLoadedFileByAnAbsolutePathAndPathIsItsFolder) {
  const fs::path file = App::LibraryFile();
  EXPECT_TRUE(file.is_absolute()) << file;
  // Compares the files themselves, not the spelling of their paths, so a symbolic link on the way
  // does not fail the test.
  EXPECT_TRUE(fs::equivalent(file, testing::programFile())) << file;
  EXPECT_TRUE(fs::equivalent(App::Path(), file.parent_path())) << App::Path();
}

TEST(App, ProjectNameIsTheDefaultSourceOfErrors) {
  EXPECT_EQ(App::ProjectName(), defaultErrorSource());
}

}  // namespace
}  // namespace pixmura::platform
