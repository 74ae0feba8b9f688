#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/number_text.hpp"

namespace pixmura::platform {
namespace {

TEST(NumberText, ShowsDoublesShortestAndClientStyle) {
  const std::vector<std::pair<double, std::string>> cases = {
      {1.5, "1.5"},           {3, "3"},
      {-3, "-3"},             {0, "0"},
      {-0.0, "0"},            {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100, "100"},           {123456789012345.0, "123456789012345"},
      {1e15, "1E+15"},        {1.5e20, "1.5E+20"},
      {0.00001, "0.00001"},   {0.000001, "1E-06"},
      {-1.25e-7, "-1.25E-07"}, {1e100, "1E+100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberText, ShowsSinglesWithSinglePrecisionDigits) {
  EXPECT_EQ(numberText(0.1f), "0.1");
  EXPECT_EQ(numberText(1.5f), "1.5");
  EXPECT_EQ(numberText(16777216.0f), "16777216");
  EXPECT_EQ(numberText(3.4028235e38f), "3.4028235E+38");
}

TEST(NumberText, ReadsBackWhatItShows) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 2000; ++i) {
    double value = 0;
    const std::uint64_t pattern = bits(random);
    static_assert(sizeof value == sizeof pattern);
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const auto parsed = parseDouble(numberText(value));
    ASSERT_EQ(parsed.status, NumberTextStatus::Ok) << numberText(value);
    EXPECT_EQ(parsed.value, value) << numberText(value);
    const auto single = static_cast<float>(static_cast<std::int32_t>(pattern >> 40)) * 1e-3f;
    EXPECT_EQ(parseSingle(numberText(single)).value, single) << numberText(single);
  }
}

TEST(NumberText, TellsOverflowFromUnderflow) {
  EXPECT_EQ(parseDouble("1e309").status, NumberTextStatus::OutOfRange);
  EXPECT_EQ(parseDouble("-123456e304").status, NumberTextStatus::OutOfRange);
  EXPECT_EQ(parseDouble("1e99999999999999").status, NumberTextStatus::OutOfRange);
  for (const char* tiny : {"1e-400", "0.000001e-320", "-1e-99999999999"}) {
    const auto parsed = parseDouble(tiny);
    EXPECT_EQ(parsed.status, NumberTextStatus::Ok) << tiny;
    EXPECT_EQ(parsed.value, 0) << tiny;
  }
  EXPECT_EQ(parseSingle("1e39").status, NumberTextStatus::OutOfRange);
  EXPECT_EQ(parseSingle("1e-50").value, 0.0f);
}

TEST(NumberText, TrimsOnlyBlanks) {
  EXPECT_EQ(trimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(trimBlanks("   "), "");
  EXPECT_EQ(parseDouble("\n1").status, NumberTextStatus::NotANumber);
}

}  // namespace
}  // namespace pixmura::platform
