/*
 * Runs tables of values through each conversion of Variant and checks either the exact result or
 * the runtime error it raises. Numbers, strings, Booleans and Empty convert where they fit; Null,
 * objects, pictures and missing arguments show which error each target type gives. Rounding is
 * half to even and comes before the range check, a rule the 16-bit helpers at the end share. The
 * tables go through one helper, so a new case needs only a row.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/automation/variant.hpp"
#include "platform/automation/number_rounding.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

// Marks a row that converts. The others are the error numbers the rows expect, written out as
// literals so that they do not follow a change of the enum.
constexpr std::int32_t kOk = 0;
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kMismatch = 13;
constexpr std::int32_t kNull = 94;

// An object with nothing to offer. Its Invoke raises 438, so a conversion that tried to read some
// member from it would not give the plain type mismatch the tables expect.
class NoMembers final : public Dispatch {
 public:
  std::optional<DispId> GetIDOfName(std::string_view) override { return std::nullopt; }
  Variant Invoke(DispId, InvokeKind, std::span<Variant>) override {
    raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
  }
};

Variant anObject() { return Variant::Object(std::make_shared<NoMembers>()); }
Variant aPicture() { return Variant::Picture(testing::pictureOf(testing::PixelGrid::filled(1, 1, testing::K))); }

template <typename T>
struct Coercion {
  // Names the row in a failure message; it plays no part in the conversion.
  const char* what;
  Variant input;
  // Compared only when error is kOk. Failing rows still need a filler here, because error comes
  // after it in the initialiser.
  T expected;
  std::int32_t error = kOk;
};

// Each case either converts to its value or raises its error with the runtime's text.
template <typename T>
void expectCoercions(const std::vector<Coercion<T>>& cases, const std::function<T(const Variant&)>& convert) {
  // T is spelled out at each call: neither a braced table nor a lambda passed for a std::function
  // lets the compiler deduce it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error == kOk) {
      // Exact equality, for float and double too, so an expected value must be the very number the
      // conversion yields.
      EXPECT_EQ(convert(c.input), c.expected);
    } else {
      // The text is looked up from the number, so a row states the number alone.
      EXPECT_TRUE(raises([&] { convert(c.input); },
                         {c.error, std::string(runtimeErrorText(c.error))}));
    }
  }
}

TEST(VariantType, EachFactoryMakesItsType) {
  const std::vector<std::pair<Variant, VariantType>> cases = {
      {Variant(), VariantType::Empty},
      {Variant::Null(), VariantType::Null},
      {Variant::Integer(1), VariantType::Integer},
      {Variant::Long(1), VariantType::Long},
      {Variant::Single(1), VariantType::Single},
      {Variant::Double(1), VariantType::Double},
      {Variant::String("1"), VariantType::String},
      {Variant::Boolean(true), VariantType::Boolean},
      {Variant::Byte(1), VariantType::Byte},
      {Variant::Object(nullptr), VariantType::Object},
      {aPicture(), VariantType::Picture},
      {Variant::Missing(), VariantType::Missing},
  };
  for (const auto& [value, type] : cases) EXPECT_EQ(value.type(), type);
  // Missing and Empty are different states: a default-made Variant is Empty and does not count as
  // an argument left out.
  EXPECT_TRUE(Variant::Missing().isMissing());
  EXPECT_FALSE(Variant().isMissing());
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked on the
// rounded value, so -32768.5 becomes -32768 and fits, while 32767.5 becomes 32768 and overflows.
TEST(VariantToInteger, RoundsHalfToEvenAndChecksRange) {
  // True is -1, with all bits set, and not 1. NaN has no integer value and counts as Overflow, not
  // as a mismatch. Null has its own error, 94, apart from the mismatch of the kinds that hold no
  // number.
  expectCoercions<std::int16_t>(
      {
          {"2.5", Variant::Double(2.5), 2},
          {"3.5", Variant::Double(3.5), 4},
          {"-2.5", Variant::Double(-2.5), -2},
          {"-3.5", Variant::Double(-3.5), -4},
          {"2.4999", Variant::Double(2.4999), 2},
          {"2.5001", Variant::Double(2.5001), 3},
          {"-0.4", Variant::Double(-0.4), 0},
          {"single 0.5", Variant::Single(0.5f), 0},
          {"single 1.5", Variant::Single(1.5f), 2},
          {"32767.4", Variant::Double(32767.4), 32767},
          {"32767.5", Variant::Double(32767.5), 0, kOverflow},
          {"-32768.5 rounds to even -32768", Variant::Double(-32768.5), -32768},
          {"-32768.6", Variant::Double(-32768.6), 0, kOverflow},
          {"single 40000", Variant::Single(40000.0f), 0, kOverflow},
          {"long 40000", Variant::Long(40000), 0, kOverflow},
          {"long -32768", Variant::Long(-32768), -32768},
          {"long -32769", Variant::Long(-32769), 0, kOverflow},
          {"integer", Variant::Integer(-7), -7},
          {"byte", Variant::Byte(255), 255},
          {"True", Variant::Boolean(true), -1},
          {"False", Variant::Boolean(false), 0},
          {"Empty", Variant(), 0},
          {"NaN", Variant::Double(std::nan("")), 0, kOverflow},
          {"Null", Variant::Null(), 0, kNull},
          {"object", anObject(), 0, kMismatch},
          {"Nothing", Variant::Object(nullptr), 0, kMismatch},
          {"picture", aPicture(), 0, kMismatch},
          {"Missing", Variant::Missing(), 0, kMismatch},
      },
      [](const Variant& v) { return v.toInteger(); });
}

// Two failures are kept apart: text that is no number is a mismatch, and a number that does not
// fit is Overflow. So "1e400" overflows, while "1e-400" is merely too small and becomes 0.
TEST(VariantToInteger, ReadsNumericStrings) {
  // Hex of up to four digits is a 16-bit pattern, so &HFFFF is -1, while &H10000 is 65536 and
  // overflows. Fractions round as numbers do: "25e-1" is 2.5 and gives 2. "inf", "nan" and "0x10"
  // are refused although the C library's strtod reads them, so a bare call to it would not do.
  expectCoercions<std::int16_t>(
      {
          {"12", Variant::String("12"), 12},
          {"blanks around", Variant::String("  12 \t"), 12},
          {"sign", Variant::String("-12"), -12},
          {"plus", Variant::String("+12"), 12},
          {"decimal half", Variant::String("2.5"), 2},
          {"leading point", Variant::String(".5"), 0},
          {"trailing point", Variant::String("7."), 7},
          {"exponent", Variant::String("1.5E3"), 1500},
          {"negative exponent", Variant::String("25e-1"), 2},
          {"hex", Variant::String("&H7F"), 127},
          {"hex lower case", Variant::String("&hff"), 255},
          {"16-bit hex is signed", Variant::String("&HFFFF"), -1},
          {"octal", Variant::String("&O17"), 15},
          {"True", Variant::String("True"), -1},
          {"false any case", Variant::String("fALSE"), 0},
          {"40000", Variant::String("40000"), 0, kOverflow},
          {"wider hex", Variant::String("&H10000"), 0, kOverflow},
          {"huge", Variant::String("1e400"), 0, kOverflow},
          {"tiny", Variant::String("1e-400"), 0},
          {"abc", Variant::String("abc"), 0, kMismatch},
          {"empty", Variant::String(""), 0, kMismatch},
          {"blank", Variant::String("   "), 0, kMismatch},
          {"trailing text", Variant::String("12abc"), 0, kMismatch},
          {"inner blank", Variant::String("1 2"), 0, kMismatch},
          {"two points", Variant::String("1.2.3"), 0, kMismatch},
          {"sign alone", Variant::String("-"), 0, kMismatch},
          {"exponent without digits", Variant::String("1e"), 0, kMismatch},
          {"bad hex digit", Variant::String("&HG"), 0, kMismatch},
          {"bad octal digit", Variant::String("&O8"), 0, kMismatch},
          {"prefix alone", Variant::String("&H"), 0, kMismatch},
          {"inf", Variant::String("inf"), 0, kMismatch},
          {"nan", Variant::String("nan"), 0, kMismatch},
          {"C hex", Variant::String("0x10"), 0, kMismatch},
      },
      [](const Variant& v) { return v.toInteger(); });
}

// The same rounding against 32 bits: 2147483647.5 lies between an odd and an even number, goes to
// 2147483648 and overflows.
TEST(VariantToLong, RoundsAndChecksThirtyTwoBits) {
  // The width of a hex string follows its digits, not the target type. &HFFFF stays a 16-bit
  // pattern and gives -1 even as a Long, &HFFFFFF is read in 32 bits as 16777215, and &HFFFFFFFF
  // fills all 32 and is -1 again. The minimum is written as -2147483647 - 1 because 2147483648 is
  // no int literal.
  expectCoercions<std::int32_t>(
      {
          {"40000", Variant::Double(40000), 40000},
          {"2.5", Variant::Double(2.5), 2},
          {"-3.5", Variant::Single(-3.5f), -4},
          {"max", Variant::Double(2147483647.0), 2147483647},
          {"max + 0.5", Variant::Double(2147483647.5), 0, kOverflow},
          {"min", Variant::Double(-2147483648.0), -2147483647 - 1},
          {"min - 1", Variant::Double(-2147483649.0), 0, kOverflow},
          {"string", Variant::String(" 16777215 "), 16777215},
          {"string too big", Variant::String("2147483648"), 0, kOverflow},
          {"16-bit hex sign-extends", Variant::String("&HFFFF"), -1},
          {"32-bit hex", Variant::String("&HFFFFFF"), 16777215},
          {"32-bit hex is signed", Variant::String("&HFFFFFFFF"), -1},
          {"hex beyond 32 bits", Variant::String("&H100000000"), 0, kOverflow},
          {"integer", Variant::Integer(-32768), -32768},
          {"True", Variant::Boolean(true), -1},
          {"Empty", Variant(), 0},
          {"Null", Variant::Null(), 0, kNull},
          {"abc", Variant::String("abc"), 0, kMismatch},
          {"object", anObject(), 0, kMismatch},
      },
      [](const Variant& v) { return v.toLong(); });
}

TEST(VariantToByte, AcceptsOnlyZeroTo255) {
  // Rounding comes first here too: -0.5 goes to 0 and 254.5 to 254, both in range, but 255.5 goes
  // to 256 and overflows. True overflows because it is -1, which lies below zero.
  expectCoercions<std::uint8_t>(
      {
          {"0", Variant::Integer(0), 0},
          {"255", Variant::Long(255), 255},
          {"256", Variant::Integer(256), 0, kOverflow},
          {"-1", Variant::Integer(-1), 0, kOverflow},
          {"-0.5 rounds to 0", Variant::Double(-0.5), 0},
          {"254.5 rounds to even", Variant::Double(254.5), 254},
          {"255.5", Variant::Double(255.5), 0, kOverflow},
          {"string", Variant::String("100"), 100},
          {"True is -1", Variant::Boolean(true), 0, kOverflow},
          {"Empty", Variant(), 0},
          {"Null", Variant::Null(), 0, kNull},
          {"abc", Variant::String("abc"), 0, kMismatch},
      },
      [](const Variant& v) { return v.toByte(); });
}

TEST(VariantToDouble, KeepsValuesAndReadsStrings) {
  // A Single widens to the double nearest to nothing but itself: 0.1f keeps its own value, which
  // is not the double 0.1. Hence the cast in the expected value. The string "0.1" does give the
  // double 0.1.
  expectCoercions<double>(
      {
          {"single", Variant::Single(0.1f), static_cast<double>(0.1f)},
          {"string", Variant::String("0.1"), 0.1},
          {"exponent", Variant::String("-1.25E-7"), -1.25e-7},
          {"long", Variant::Long(-2147483647 - 1), -2147483648.0},
          {"True", Variant::Boolean(true), -1},
          {"Empty", Variant(), 0},
          {"overflowing string", Variant::String("1e309"), 0, kOverflow},
          {"Null", Variant::Null(), 0, kNull},
          {"picture", aPicture(), 0, kMismatch},
      },
      [](const Variant& v) { return v.toDouble(); });
}

TEST(VariantToSingle, ChecksSingleRange) {
  // The largest finite float still converts, while 1e39 lies beyond it and raises Overflow instead
  // of becoming infinity. The word "true" counts as -1 here as well.
  expectCoercions<float>(
      {
          {"double", Variant::Double(1.5), 1.5f},
          {"string read as single", Variant::String("0.1"), 0.1f},
          {"largest", Variant::Double(3.4028234663852886e38), 3.4028234663852886e38f},
          {"too large", Variant::Double(1e39), 0, kOverflow},
          {"too large string", Variant::String("1e39"), 0, kOverflow},
          {"True", Variant::String("true"), -1},
          {"Null", Variant::Null(), 0, kNull},
          {"abc", Variant::String("abc"), 0, kMismatch},
      },
      [](const Variant& v) { return v.toSingle(); });
}

TEST(VariantToBoolean, NumbersAreTrueWhenNotZero) {
  // The test for zero is made on the unrounded number: 0.1 is true, though it would round to 0 as
  // an integer. Strings may be the words True and False in any case, with blanks around them, or a
  // number; "yes" and the empty string are neither and raise a mismatch.
  expectCoercions<bool>(
      {
          {"integer 0", Variant::Integer(0), false},
          {"integer 5", Variant::Integer(5), true},
          {"long -1", Variant::Long(-1), true},
          {"double 0.1", Variant::Double(0.1), true},
          {"byte 0", Variant::Byte(0), false},
          {"True", Variant::Boolean(true), true},
          {"string True", Variant::String("True"), true},
          {"string false any case", Variant::String(" false "), false},
          {"string TRUE", Variant::String("TRUE"), true},
          {"numeric string", Variant::String("2"), true},
          {"numeric string 0", Variant::String("0.0"), false},
          {"Empty", Variant(), false},
          {"yes", Variant::String("yes"), false, kMismatch},
          {"empty string", Variant::String(""), false, kMismatch},
          {"Null", Variant::Null(), false, kNull},
          {"object", anObject(), false, kMismatch},
          {"Missing", Variant::Missing(), false, kMismatch},
      },
      [](const Variant& v) { return v.toBoolean(); });
}

// Conversions to text that a script would see, so Booleans are words here and not -1 and 0.
TEST(VariantToString, ShowsValuesAsAClientDoes) {
  // A Single is written with the digits its own precision needs: 0.1f shows as "0.1" and not as
  // the longer digits of its double value. A whole Double has no decimal point. Empty gives an
  // empty string, but Null raises 94.
  expectCoercions<std::string>(
      {
          {"integer", Variant::Integer(-32768), "-32768"},
          {"long", Variant::Long(16777215), "16777215"},
          {"byte", Variant::Byte(200), "200"},
          {"True", Variant::Boolean(true), "True"},
          {"False", Variant::Boolean(false), "False"},
          {"double 1.5", Variant::Double(1.5), "1.5"},
          {"double 3", Variant::Double(3), "3"},
          {"single 0.1", Variant::Single(0.1f), "0.1"},
          {"single 1.5", Variant::Single(1.5f), "1.5"},
          {"string", Variant::String("abc"), "abc"},
          {"Empty", Variant(), ""},
          {"Null", Variant::Null(), "", kNull},
          {"object", anObject(), "", kMismatch},
          {"picture", aPicture(), "", kMismatch},
          {"Missing", Variant::Missing(), "", kMismatch},
      },
      [](const Variant& v) { return v.toString(); });
}

// An object variant gives back the same pointer, and both Nothing and Empty give null. Null is a
// type mismatch here, unlike in the conversions to numbers and text, where it raises 94.
TEST(VariantToObject, GivesObjectsOrNothing) {
  const auto object = std::make_shared<NoMembers>();
  EXPECT_EQ(Variant::Object(object).toObject(), object);
  EXPECT_EQ(Variant::Object(nullptr).toObject(), nullptr);
  EXPECT_EQ(Variant().toObject(), nullptr);
  for (const Variant& v : {Variant::Integer(1), Variant::String("x"), Variant::Null(), aPicture(),
                           Variant::Missing()})
    EXPECT_TRUE(raises([&] { v.toObject(); }, {kMismatch, "Type mismatch"}));
}

// Nothing stands for no picture too, so an Object variant is accepted when it holds null and
// refused when it holds an object.
TEST(VariantToPicture, GivesPicturesOrNothing) {
  const Variant picture = aPicture();
  EXPECT_NE(picture.toPicture(), nullptr);
  EXPECT_EQ(Variant::Object(nullptr).toPicture(), nullptr);
  EXPECT_EQ(Variant().toPicture(), nullptr);
  for (const Variant& v : {anObject(), Variant::Long(1), Variant::String("x"), Variant::Null()})
    EXPECT_TRUE(raises([&] { v.toPicture(); }, {kMismatch, "Type mismatch"}));
}

// The helpers behind 16-bit arithmetic: each raises Overflow where a plain cast would change the
// value without notice.
TEST(SixteenBitHelpers, RaiseOverflowOutsideTheRange) {
  EXPECT_EQ(roundToInteger(2.5), 2);
  EXPECT_EQ(roundToInteger(3.5), 4);
  EXPECT_EQ(roundToInteger(-2.5), -2);
  EXPECT_EQ(roundToInteger(-32768.5), -32768);
  EXPECT_TRUE(raises([] { roundToInteger(32767.5); }, {kOverflow, "Overflow"}));
  // Infinity has no integer to round to and must be caught before any cast, which would be
  // undefined in C++.
  EXPECT_TRUE(raises([] { roundToInteger(std::numeric_limits<double>::infinity()); }, {kOverflow, "Overflow"}));

  EXPECT_EQ(checkedAdd16(32766, 1), 32767);
  EXPECT_EQ(checkedAdd16(-32767, -1), -32768);
  // Only the sum has to fit 16 bits: 40000 alone is out of range, but 40000 - 10000 = 30000 is
  // not.
  EXPECT_EQ(checkedAdd16(40000, -10000), 30000);
  EXPECT_TRUE(raises([] { checkedAdd16(32767, 1); }, {kOverflow, "Overflow"}));
  EXPECT_TRUE(raises([] { checkedAdd16(-32768, -1); }, {kOverflow, "Overflow"}));
  // The true sum is 4294967294. Wrapped to 32 bits it would be -2 and look in range, so the
  // addition has to be done in a wider type.
  EXPECT_TRUE(raises([] { checkedAdd16(2147483647, 2147483647); }, {kOverflow, "Overflow"}));

  EXPECT_EQ(checkedNarrow16(-32768), -32768);
  EXPECT_EQ(checkedNarrow16(32767), 32767);
  EXPECT_TRUE(raises([] { checkedNarrow16(32768); }, {kOverflow, "Overflow"}));
  EXPECT_TRUE(raises([] { checkedNarrow16(-32769); }, {kOverflow, "Overflow"}));
  // Bit 40 lies above the low 32 bits, which are all zero. Narrowing before the check would give 0
  // and miss the overflow.
  EXPECT_TRUE(raises([] { checkedNarrow16(std::int64_t{1} << 40); }, {kOverflow, "Overflow"}));
}

TEST(VariantErrors, ComeFromTheDefaultSource) {
  try {
    // The result is dropped because the call must throw; FAIL on the next line reports it if it
    // returns.
    Variant::String("abc").toInteger();
    FAIL() << "raised nothing";
  } catch (const AutomationError& e) {
    // A conversion knows no control or help topic, so its error names the default source and
    // leaves the help fields empty.
    EXPECT_EQ(e.Source(), defaultErrorSource());
    EXPECT_EQ(e.HelpFile(), "");
    EXPECT_EQ(e.HelpContext(), 0);
  }
}

}  // namespace
}  // namespace pixmura::platform
