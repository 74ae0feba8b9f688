/*
 * Checks the error object that carries a failure to the client and the table of numbers and texts
 * behind it. A runtime error is raised by its enumerator; its number picks the standard text
 * unless the caller gives one, and the source defaults to the library's project name. Numbers
 * outside the table fall back to one generic text.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

TEST(AutomationError, CarriesEveryField) {
  const AutomationError e(1001, "Src", "Bitmap Nr. 5 doesn't exist!", "/lib/PixmuraHelp.hlp", 40);
  EXPECT_EQ(e.Number(), 1001);
  EXPECT_EQ(e.Source(), "Src");
  EXPECT_EQ(e.Description(), "Bitmap Nr. 5 doesn't exist!");
  EXPECT_EQ(e.HelpFile(), "/lib/PixmuraHelp.hlp");
  EXPECT_EQ(e.HelpContext(), 40);
  // A handler that knows only std::exception still gets the description.
  EXPECT_STREQ(e.what(), "Bitmap Nr. 5 doesn't exist!");

  // Help file and context may be left out and then read as empty and 0.
  const AutomationError bare(6, "", "Overflow");
  EXPECT_EQ(bare.HelpFile(), "");
  EXPECT_EQ(bare.HelpContext(), 0);
}

TEST(RuntimeErrors, KeepTheRuntimesNumbersAndTexts) {
  const std::vector<std::pair<RuntimeError, std::string>> table = {
      {RuntimeError::InvalidProcedureCall, "Invalid procedure call or argument"},
      {RuntimeError::Overflow, "Overflow"},
      {RuntimeError::OutOfMemory, "Out of memory"},
      {RuntimeError::DivisionByZero, "Division by zero"},
      {RuntimeError::TypeMismatch, "Type mismatch"},
      {RuntimeError::FileNotFound, "File not found"},
      {RuntimeError::PermissionDenied, "Permission denied"},
      {RuntimeError::PathFileAccessError, "Path/File access error"},
      {RuntimeError::PathNotFound, "Path not found"},
      {RuntimeError::InvalidFileFormat, "Invalid file format"},
      {RuntimeError::ObjectVariableNotSet, "Object variable or With block variable not set"},
      {RuntimeError::InvalidUseOfNull, "Invalid use of Null"},
      {RuntimeError::ObjectDoesntSupport, "Object doesn't support this property or method"},
      {RuntimeError::ArgumentNotOptional, "Argument not optional"},
      {RuntimeError::InvalidPicture, "Invalid picture"},
  };
  for (const auto& [error, text] : table) {
    const auto number = static_cast<std::int32_t>(error);
    SCOPED_TRACE(number);
    EXPECT_EQ(runtimeErrorText(number), text);
    // An error raised by its enumerator alone takes the table's text and names no help topic. The
    // init capture gives the lambda its own copy of the structured binding.
    EXPECT_TRUE(testing::raises([error = error] { raiseRuntimeError(error); }, {number, text, "", 0}));
  }
  // The loop takes its numbers from the enum itself, so it could miss a renumbered enumerator.
  // These literals tie three of them to the values a client sees.
  EXPECT_EQ(static_cast<int>(RuntimeError::Overflow), 6);
  EXPECT_EQ(static_cast<int>(RuntimeError::TypeMismatch), 13);
  EXPECT_EQ(static_cast<int>(RuntimeError::ObjectDoesntSupport), 438);
}

TEST(RuntimeErrors, UnknownNumbersHaveTheGenericText) {
  EXPECT_EQ(runtimeErrorText(1001), "Application-defined or object-defined error");
  // Zero is no error of its own in the table and gets the generic text as well.
  EXPECT_EQ(runtimeErrorText(0), "Application-defined or object-defined error");
}

TEST(RuntimeErrors, ComeFromTheLibrarysProjectWithTheGivenText) {
  EXPECT_EQ(defaultErrorSource(), "PixmuraControl");
  try {
    raiseRuntimeError(RuntimeError::ControlArrayElementMissing, "Control array element '5' doesn't exist");
    // Without this, a call that returned normally would skip the handler and the test would pass
    // unchecked.
    FAIL() << "raised nothing";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 340);
    EXPECT_EQ(e.Description(), "Control array element '5' doesn't exist");
    EXPECT_EQ(e.Source(), "PixmuraControl");
  }
}

}  // namespace
}  // namespace pixmura::platform
