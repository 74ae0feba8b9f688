/*
 * Checks MaskFileNameFor with rows that pair a sprite file name with the mask file name expected
 * for it. One test body compares the two strings, and the rows are fed to it through gtest
 * parameters. One set of rows runs on every platform; a second is chosen at compile time, because
 * "/" ends the search for the dot only where it separates folders.
 */
#include "core/store/mask_file_name.hpp"

#include <string>

#include <gtest/gtest.h>

namespace pixmura::store {
namespace {

struct MaskName {
  std::string sprite;
  std::string mask;
};

class MaskFileNameTest : public ::testing::TestWithParam<MaskName> {};

TEST_P(MaskFileNameTest, ReplacesTheExtensionOfTheFilePart) {
  // The name is quoted in the failure message so that the row with the empty name can still be
  // recognised.
  EXPECT_EQ(MaskFileNameFor(GetParam().sprite), GetParam().mask) << "for \"" << GetParam().sprite << "\"";
}

// Only what follows the last dot of the file part goes: "a.b.c" gives "a.b.msk". With no dot
// there, ".msk" is appended, so "gfx.old\ship" keeps its folder name whole.
INSTANTIATE_TEST_SUITE_P(Names, MaskFileNameTest,
                         ::testing::Values(MaskName{"C:\\gfx\\ship.bmp", "C:\\gfx\\ship.msk"},
                                           MaskName{"ship.BMP", "ship.msk"},
                                           MaskName{"a.b.c", "a.b.msk"},
                                           MaskName{"ship.", "ship.msk"},
                                           MaskName{".bmp", ".msk"},
                                           MaskName{"ship", "ship.msk"},
                                           MaskName{"C:\\gfx.old\\ship", "C:\\gfx.old\\ship.msk"},
                                           MaskName{"", ".msk"},
                                           MaskName{"ship.jpeg", "ship.msk"},
                                           MaskName{"x", "x.msk"},
                                           MaskName{"\\ship", "\\ship.msk"},
                                           // The last character is looked at only as a dot.
                                           MaskName{"a.b\\", "a.msk"}));

#ifndef _WIN32
// "/" separates folders on POSIX, so it ends the scan like "\": the dot of a folder
// name never counts. Where only "\" separates folders, "a.b/ship" gives "a.msk".
INSTANTIATE_TEST_SUITE_P(PosixFolders, MaskFileNameTest,
                         ::testing::Values(MaskName{"a.b/ship", "a.b/ship.msk"},
                                           MaskName{"gfx.old/ship", "gfx.old/ship.msk"},
                                           MaskName{"/home/me/gfx/ship.bmp", "/home/me/gfx/ship.msk"},
                                           MaskName{"/ship", "/ship.msk"},
                                           MaskName{"a.b/c.d\\ship", "a.b/c.d\\ship.msk"},
                                           MaskName{"a.b\\c.d/ship", "a.b\\c.d/ship.msk"}));
#else
// Here the scan from the end passes over "/" and stops at the dot after "a", so "b/ship" is
// replaced as if it were the extension.
INSTANTIATE_TEST_SUITE_P(WindowsFolders, MaskFileNameTest,
                         ::testing::Values(MaskName{"a.b/ship", "a.msk"}));
#endif

}  // namespace
}  // namespace pixmura::store
