#include "platform/automation/names.hpp"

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
  EXPECT_FALSE(names.emplace("Enabled", 3).second);
}

}  // namespace
}  // namespace pixmura::platform
