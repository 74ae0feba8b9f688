/*
 * Checks how numbers and errors are put into the form a Basic host expects: number text with a
 * sign column, the help file's path, and the fields of a raised control error. The first two tests
 * compare plain function results, the third catches the raised error and reads its fields back.
 */
#include "core/state/error_convention.hpp"

#include <gtest/gtest.h>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura {
namespace {

TEST(ItemNumberText, ZeroAndPositiveGetOneBlankNegativeTheSign) {
  const struct {
    std::int32_t number;
    const char* text;
  } cases[] = {{5, " 5"}, {0, " 0"}, {-2, "-2"}, {32767, " 32767"}, {-32768, "-32768"}};
  for (const auto& c : cases) EXPECT_EQ(itemNumberText(c.number), c.text) << c.number;
}

// The separator is added whatever the folder ends in, so the root "/" gives two of them.
TEST(HelpFile, LiesInTheLibrarysFolderWithTheSeparatorTwiceOnlyAtARoot) {
  EXPECT_EQ(helpFileIn("/usr/lib/pixmura"), "/usr/lib/pixmura/PixmuraHelp.hlp");
  EXPECT_EQ(helpFileIn("/"), "//PixmuraHelp.hlp");
}

TEST(ControlErrors, CarryTheirHelpContextTheHelpFileAndTheDefaultSource) {
  const struct {
    ControlError error;
    std::int32_t number;
    std::int32_t context;
  } cases[] = {{ControlError::NoSuchItem, 1001, 40},
               {ControlError::NotShown, 1002, 41},
               {ControlError::UnsuitableTarget, 1003, 42},
               {ControlError::StillShown, 1004, 43}};
  for (const auto& c : cases) {
    try {
      raiseControlError(c.error, "text");
      // Reached only if the call returns instead of raising.
      ADD_FAILURE() << "nothing raised for " << c.number;
    } catch (const platform::AutomationError& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), "text");
      EXPECT_EQ(e.HelpContext(), c.context);
      EXPECT_EQ(e.HelpFile(), helpFilePath());
      EXPECT_EQ(e.Source(), platform::defaultErrorSource());
    }
  }
}

}  // namespace
}  // namespace pixmura
