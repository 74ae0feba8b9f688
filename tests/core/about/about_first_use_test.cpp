// No About dialog is shown until the first About; alone in its program, so no
// other test has made it first.
#include <gtest/gtest.h>

#include "core/about/about_box.hpp"
#include "tests/support/about_dialog.hpp"

namespace pixmura::testing {
namespace {

TEST(AboutFirstUse, CreatesTheDialogOnTheFirstCallOnly) {
  EXPECT_EQ(aboutDialog(), nullptr);
  about::About();
  platform::DialogWindow* dialog = aboutDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->loadCount(), 1);
  dialog->Unload();
  about::About();
  EXPECT_EQ(aboutDialog(), dialog) << "the object stays while the window is closed";
  EXPECT_EQ(dialog->loadCount(), 2);
  dialog->Unload();
}

}  // namespace
}  // namespace pixmura::testing
