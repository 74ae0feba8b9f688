/*
 * Checks that a class id parses with or without braces and in either case, and prints in one fixed
 * form.
 */
#include "pixmura/platform/hosting/guid.hpp"

#include <gtest/gtest.h>

namespace pixmura::platform {
namespace {

TEST(Guid, ParsesTheRegistryFormsAndPrintsBracedUpperCase) {
  const auto plain = Guid::parse("e59ed12d-af85-4f07-9aec-fcbdf93b52c1");
  const auto braced = Guid::parse("{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}");
  ASSERT_TRUE(plain);
  ASSERT_TRUE(braced);
  EXPECT_EQ(*plain, *braced);
  EXPECT_EQ(plain->data1, 0xE59ED12Du);
  EXPECT_EQ(plain->data2, 0xAF85u);
  EXPECT_EQ(plain->data3, 0x4F07u);
  // The last sixteen digits fill data4 in the order they are written, from 9A to C1.
  EXPECT_EQ(plain->data4[0], 0x9Au);
  EXPECT_EQ(plain->data4[7], 0xC1u);
  EXPECT_EQ(plain->text(), "{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}");
}

TEST(Guid, RefusesAnythingElse) {
  // These include a missing closing brace, a digit too few, a dash replaced by a digit, a letter
  // beyond F and text after the brace.
  for (const char* text :
       {"", "PixmuraControl.Pixmura", "{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1",
        "E59ED12D-AF85-4F07-9AEC-FCBDF93B52C", "E59ED12DAAF85-4F07-9AEC-FCBDF93B52C1",
        "G59ED12D-AF85-4F07-9AEC-FCBDF93B52C1", "{E59ED12D-AF85-4F07-9AEC-FCBDF93B52C1}x"})
    EXPECT_EQ(Guid::parse(text), std::nullopt) << text;
}

}  // namespace
}  // namespace pixmura::platform
