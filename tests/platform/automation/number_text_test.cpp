/*
 * Checks the conversions between floating-point numbers and text in both directions. Written text
 * must be the shortest that reads back to the same number, and reading must round correctly
 * however long the text is. Parsing returns a status beside the value, which keeps malformed text
 * apart from numbers too large to hold, while numbers too small become zero with status Ok.
 */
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

// Plain notation holds from 0.00001 up to fifteen whole digits: 123456789012345 stays plain, while
// 1e15 needs a sixteenth and switches to an exponent. Exponents carry a sign and at least two
// digits, as in 1E-06, and negative zero loses its sign.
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

// The digits must be chosen for a float: 0.1f widened to double would show as 0.10000000149011612.
TEST(NumberText, ShowsSinglesWithSinglePrecisionDigits) {
  EXPECT_EQ(numberText(0.1f), "0.1");
  EXPECT_EQ(numberText(1.5f), "1.5");
  EXPECT_EQ(numberText(16777216.0f), "16777216");
  EXPECT_EQ(numberText(3.4028235e38f), "3.4028235E+38");
}

TEST(NumberText, ReadsBackWhatItShows) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 2000; ++i) {
    double value = 0;
    // Random bits, not random values, spread the doubles over the whole exponent range, subnormals
    // included.
    const std::uint64_t pattern = bits(random);
    static_assert(sizeof value == sizeof pattern);
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaN are skipped: they have no decimal digits, and NaN would not even compare
    // equal to itself.
    if (!std::isfinite(value)) continue;
    const auto parsed = parseDouble(numberText(value));
    ASSERT_EQ(parsed.status, NumberTextStatus::Ok) << numberText(value);
    EXPECT_EQ(parsed.value, value) << numberText(value);
    // The shift leaves the top 24 bits, 0 to 16777215, which a float holds exactly; scaling then
    // gives singles from 0 to about 16777.
    const auto single = static_cast<float>(static_cast<std::int32_t>(pattern >> 40)) * 1e-3f;
    EXPECT_EQ(parseSingle(numberText(single)).value, single) << numberText(single);
  }
}

TEST(NumberText, TellsOverflowFromUnderflow) {
  EXPECT_EQ(parseDouble("1e309").status, NumberTextStatus::OutOfRange);
  // The exponent alone looks harmless, but the value is -1.23456e309, past the largest double of
  // about 1.8e308.
  EXPECT_EQ(parseDouble("-123456e304").status, NumberTextStatus::OutOfRange);
  EXPECT_EQ(parseDouble("1e99999999999999").status, NumberTextStatus::OutOfRange);
  // The middle text is 1e-326, less than half the smallest subnormal, so it rounds to zero.
  // Underflow is no error.
  for (const char* tiny : {"1e-400", "0.000001e-320", "-1e-99999999999"}) {
    const auto parsed = parseDouble(tiny);
    EXPECT_EQ(parsed.status, NumberTextStatus::Ok) << tiny;
    EXPECT_EQ(parsed.value, 0) << tiny;
  }
  EXPECT_EQ(parseSingle("1e39").status, NumberTextStatus::OutOfRange);
  EXPECT_EQ(parseSingle("1e-50").value, 0.0f);
}

// Texts whose value depends on digits or exponents far from the start.
TEST(NumberText, ReadsLongTextsExactly) {
  const auto zeros = [](std::size_t n) { return std::string(n, '0'); };
  struct Case {
    std::string text;
    NumberTextStatus status;
    // Compared only when the status is Ok; rows that expect a failure put 0 here.
    double value;
  };
  // Digits and exponent have to be weighed together. With 999999 zeros after the point, the 1
  // stands for 10^-1000000, so e+1000000 brings it back to exactly 1. With 100000 zeros the same
  // exponent leaves 10^899999, which is out of range.
  const std::vector<Case> cases = {
      // The exponent outweighs the leading zeros: far above the largest double.
      {"0." + zeros(100000) + "1e+1000000", NumberTextStatus::OutOfRange, 0},
      {"0." + zeros(999999) + "1e+1000000", NumberTextStatus::Ok, 1},
      {"0." + zeros(999999) + "1e+1000001", NumberTextStatus::Ok, 10},
      {"1" + zeros(100000) + "e-100000", NumberTextStatus::Ok, 1},
      {"-1" + zeros(400) + "e-401", NumberTextStatus::Ok, -0.1},
      {zeros(5000) + "2.5" + zeros(5000), NumberTextStatus::Ok, 2.5},
      {"0e+99999999999999999999", NumberTextStatus::Ok, 0},
      {"1" + zeros(309), NumberTextStatus::OutOfRange, 0},
      {"0." + zeros(400) + "1", NumberTextStatus::Ok, 0},
      {"1e-99999999999999999999999", NumberTextStatus::Ok, 0},
      // 2^53 + 1 lies halfway between two doubles: ties to even, unless any
      // digit after it, however far, is not zero.
      {"9007199254740993", NumberTextStatus::Ok, 9007199254740992.0},
      {"9007199254740993." + zeros(1000), NumberTextStatus::Ok, 9007199254740992.0},
      {"9007199254740993." + zeros(1000) + "1", NumberTextStatus::Ok, 9007199254740994.0},
      {"9007199254740993" + zeros(2000) + "1e-2001", NumberTextStatus::Ok, 9007199254740994.0},
      // The largest double and the halfway point to the next power of two.
      {"1.7976931348623157e308", NumberTextStatus::Ok, std::numeric_limits<double>::max()},
      {"1.797693134862315807e308", NumberTextStatus::Ok, std::numeric_limits<double>::max()},
      {"1.797693134862315808e308", NumberTextStatus::OutOfRange, 0},
      {"4.9406564584124654e-324", NumberTextStatus::Ok, std::numeric_limits<double>::denorm_min()},
      {"1." + zeros(5000) + "x", NumberTextStatus::NotANumber, 0},
      {"1e" + std::string(5000, '9') + "x", NumberTextStatus::NotANumber, 0},
  };
  for (const auto& c : cases) {
    // Some texts run to a million characters, so a failure message shows just the first and last
    // 30.
    SCOPED_TRACE(c.text.size() > 60 ? c.text.substr(0, 30) + "..." + c.text.substr(c.text.size() - 30)
                                    : c.text);
    const auto parsed = parseDouble(c.text);
    EXPECT_EQ(parsed.status, c.status);
    if (c.status == NumberTextStatus::Ok) {
      EXPECT_EQ(parsed.value, c.value);
    }
  }
  // The same for singles: 2^24 + 1 is halfway.
  EXPECT_EQ(parseSingle("16777217").value, 16777216.0f);
  // Going through double would fail here: the far digit is lost, leaving exactly 16777217, and
  // that tie then rounds to 16777216. The text must be rounded straight to a single.
  EXPECT_EQ(parseSingle("16777217." + zeros(900) + "1").value, 16777218.0f);
  EXPECT_EQ(parseSingle("0." + zeros(100000) + "1e+1000000").status, NumberTextStatus::OutOfRange);
}

TEST(NumberText, TrimsOnlyBlanks) {
  EXPECT_EQ(trimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(trimBlanks("   "), "");
  // A line feed is not a blank, so it makes the text malformed instead of being trimmed.
  EXPECT_EQ(parseDouble("\n1").status, NumberTextStatus::NotANumber);
}

}  // namespace
}  // namespace pixmura::platform
