/*
 * Pins how member names are compared and how long names are shortened for messages. Equality and
 * order must agree on the same folding of ASCII case, because a map ordered by NameLess relies on
 * both. Shortening keeps a start and an end around three dots and must not split a UTF-8 character
 * at either cut.
 */
#include "platform/automation/name_order.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pixmura::platform {
namespace {

TEST(NameComparison, CompareAndOrderWithoutRegardToAsciiCaseOnly) {
  struct Case {
    std::string_view a, b;
    bool equal, less;
  };
  // Folding goes to lower case, which decides the place of '_' (0x5F): it is below 'a' (0x61) but
  // above 'A' (0x41), so folding to upper case would turn that row round.
  const Case cases[] = {
      {"hDC", "HDC", true, false},
      {"abc", "ABD", false, true},  // folded first: 'c' < 'd', although 'c' > 'D'
      {"ABD", "abc", false, false},
      {"Width", "width2", false, true},  // a prefix comes first
      {"_x", "Ax", false, true},         // '_' stands before the letters folded to lower case
      {"\xC3\x84", "\xC3\xA4", false, true},  // other bytes stand as they are
      {"", "", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(namesEqual(c.a, c.b), c.equal);
    EXPECT_EQ(namesLess(c.a, c.b), c.less);
  }
}

TEST(NameComparison, AMapOrderedByNameFindsAnyCase) {
  std::map<std::string, int, NameLess> names{{"SpriteOrder", 1}, {"enabled", 2}};
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names.find("SPRITEORDER")->second, 1);
  EXPECT_EQ(names.begin()->first, "enabled");
  // The key differs from "enabled" in case alone, so the map treats it as a duplicate and keeps
  // the first entry.
  EXPECT_FALSE(names.emplace("Enabled", 3).second);
}

TEST(NameInMessage, LongNamesKeepTheirStartAndEnd) {
  const std::string fits(kNameInMessageBytes, 'f');
  EXPECT_EQ(nameInMessage(fits), fits);
  EXPECT_EQ(nameInMessage(""), "");

  const std::string huge = "/start/" + std::string(10'000'000, 'x') + "/end.bmp";
  const std::string shown = nameInMessage(huge);
  // Both ends have their full length here, since the ASCII text can be cut at any byte.
  EXPECT_EQ(shown.size(), 2 * kNameEndBytes + 3);
  EXPECT_EQ(shown.substr(0, 7), "/start/");
  EXPECT_EQ(shown.substr(kNameEndBytes, 3), "...");
  EXPECT_EQ(shown.substr(shown.size() - 8), "/end.bmp");

  // One byte past the limit is the shortest name that gets cut.
  const std::string past = std::string(kNameInMessageBytes + 1, 'p');
  EXPECT_EQ(nameInMessage(past),
            std::string(kNameEndBytes, 'p') + "..." + std::string(kNameEndBytes, 'p'));
}

TEST(NameInMessage, CutsFallBetweenUtf8Characters) {
  // Two-byte characters from an odd offset, so a byte count alone would split one.
  std::string name = "a";
  while (name.size() < 3 * kNameInMessageBytes) name += "\xC3\xA4";
  name += "z";
  const std::string shown = nameInMessage(name);
  const std::size_t dots = shown.find("...");
  ASSERT_NE(dots, std::string::npos);
  // The start is "a" plus whole pairs, such as 1 + 2 * 10 = 21 bytes, so an even count would mean
  // a split pair. The end is pairs plus "z" and is odd for the same reason.
  EXPECT_EQ(dots % 2, 1u) << "the start ends after a whole character";
  EXPECT_EQ((shown.size() - dots - 3) % 2, 1u) << "the end starts with a whole character";
  // The cut may fall short of the byte limit to spare a character, but may not pass it.
  EXPECT_LE(dots, kNameEndBytes);
  EXPECT_EQ(shown.back(), 'z');
}

}  // namespace
}  // namespace pixmura::platform
