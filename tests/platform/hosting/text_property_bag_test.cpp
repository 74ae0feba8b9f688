/*
 * Tests TextPropertyBag, which keeps named Variant values and turns them into lines of "name =
 * value" text and back. The text carries the type as well as the value, so a bag that went through
 * text and parse must give back equal types, not just equal numbers. WriteProperty refuses what
 * the text cannot express, and parse refuses malformed lines with the source and the line in the
 * message. Names are matched without regard to case, in the bag as well as in parsed text.
 */
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "platform/hosting/posix/text_property_bag.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

// What WriteProperty raises. Parsing raises the same number but adds the place, as atLine builds
// it.
const testing::ExpectedError kInvalidArgument{5, "Invalid procedure call or argument"};

// "property bag" is the source that parse names when the caller gives none.
testing::ExpectedError atLine(int line) {
  return {5, "Invalid procedure call or argument: property bag, line " + std::to_string(line)};
}

// Same type and same value (strings compared as text, numbers exactly).
void expectSameValue(const Variant& actual, const Variant& expected) {
  // A failed ASSERT leaves only this helper, not the calling test. It stops here because
  // converting a value of the wrong type could raise an error or hide the difference.
  ASSERT_EQ(actual.type(), expected.type());
  // Empty and Null have no value beyond their type. Single and Double are compared as numbers,
  // since two different ones might share a rounded text.
  switch (expected.type()) {
    case VariantType::Empty:
    case VariantType::Null: break;
    case VariantType::Single: EXPECT_EQ(actual.toSingle(), expected.toSingle()); break;
    case VariantType::Double: EXPECT_EQ(actual.toDouble(), expected.toDouble()); break;
    default: EXPECT_EQ(actual.toString(), expected.toString());
  }
}

TEST(TextPropertyBag, ReadsTheDefaultForAMissingEntry) {
  TextPropertyBag bag;
  // The default comes back with its own type, not merely a value that converts to it.
  expectSameValue(bag.ReadProperty("Enabled", Variant::Boolean(true)), Variant::Boolean(true));
  expectSameValue(bag.ReadProperty("SpriteOrder", Variant::Long(0)), Variant::Long(0));
}

TEST(TextPropertyBag, ReadsWhatWasWrittenWhateverTheCaseOfTheName) {
  TextPropertyBag bag;
  bag.WriteProperty("SpriteOrder", Variant::Long(7), Variant::Long(0));
  expectSameValue(bag.ReadProperty("spriteorder", Variant::Long(0)), Variant::Long(7));
  bag.WriteProperty("SPRITEORDER", Variant::Long(1), Variant::Long(0));
  expectSameValue(bag.ReadProperty("SpriteOrder", Variant::Long(0)), Variant::Long(1));
  // The second write replaced the value, but the entry keeps the spelling of its first name. The &
  // marks a Long.
  EXPECT_EQ(bag.text(), "SpriteOrder = 1&\n");
}

TEST(TextPropertyBag, WritesEntriesEqualToTheirDefault) {
  TextPropertyBag bag;
  // The third argument is the default. An equal value is still stored, so the text stays complete
  // if a default changes later.
  bag.WriteProperty("Enabled", Variant::Boolean(true), Variant::Boolean(true));
  bag.WriteProperty("SpriteOrder", Variant::Long(0), Variant::Long(0));
  EXPECT_EQ(bag.text(), "Enabled = True\nSpriteOrder = 0&\n");
}

TEST(TextPropertyBag, TextReadsBackAsTheSameTypesAndValues) {
  // Chosen where a conversion through text easily loses something: the lowest Integer and Long, a
  // sum such as 0.1 + 0.2 that needs 17 digits, a Double without a fraction that must not return
  // as an Integer, and strings with quotes, backslashes, line ends and control characters. The
  // lowest Long is written as a subtraction because 2147483648 does not fit an int literal.
  const std::vector<std::pair<std::string, Variant>> entries = {
      {"Enabled", Variant::Boolean(true)},
      {"Visible", Variant::Boolean(false)},
      {"Count", Variant::Integer(-32768)},
      {"SpriteOrder", Variant::Long(7)},
      {"Colour", Variant::Long(-2147483647 - 1)},
      {"Ratio", Variant::Single(0.1f)},
      {"Scale", Variant::Double(0.1 + 0.2)},
      {"Huge", Variant::Double(-1.5e300)},
      {"Whole", Variant::Double(3)},
      {"Pct", Variant::Byte(200)},
      {"Caption", Variant::String("say \"hi\"\\ \t\r\nend = x\x01\x7f")},
      {"Accents", Variant::String("gr\xc3\xbc\xc3\x9f")},
      {"Blank", Variant::String("")},
      {"Tag", Variant()},
      {"Nix", Variant::Null()},
      {"Font.Name", Variant::String("Arial")},
  };
  TextPropertyBag bag;
  for (const auto& [name, value] : entries) bag.WriteProperty(name, value, Variant());
  TextPropertyBag back = TextPropertyBag::parse(bag.text());
  for (const auto& [name, value] : entries) {
    SCOPED_TRACE(name);
    // None of the entries has the value 12345, so one that was lost on the way returns this
    // default and fails the comparison.
    expectSameValue(back.ReadProperty(name, Variant::Integer(12345)), value);
  }
  EXPECT_EQ(back.text(), bag.text());
}

TEST(TextPropertyBag, TextShowsEachValueWithItsType) {
  TextPropertyBag bag;
  bag.WriteProperty("Enabled", Variant::Boolean(false), Variant());
  bag.WriteProperty("Count", Variant::Integer(-5), Variant());
  bag.WriteProperty("Pct", Variant::Byte(9), Variant());
  bag.WriteProperty("Ratio", Variant::Single(1.5f), Variant());
  bag.WriteProperty("Scale", Variant::Double(3), Variant());
  bag.WriteProperty("Caption", Variant::String("a \"b\"\n"), Variant());
  // Entries come out in the order of their names, not of the writes. A plain number is an Integer,
  // ! marks a Single and # a Double, and a Byte is written as CByte because it has no suffix.
  EXPECT_EQ(bag.text(),
            "Caption = \"a \\\"b\\\"\\n\"\n"
            "Count = -5\n"
            "Enabled = False\n"
            "Pct = CByte(9)\n"
            "Ratio = 1.5!\n"
            "Scale = 3#\n");
}

TEST(TextPropertyBag, ParseTakesHandWrittenText) {
  // Blanks around names and values, blank lines, mixed line ends and a missing last line end are
  // all accepted. A number without a suffix takes its type from its value: 7 fits an Integer,
  // 70000 is above 32767 and becomes a Long, and 2.5 has a fraction and becomes a Double.
  TextPropertyBag bag = TextPropertyBag::parse(
      "\r\n  Enabled=true  \r\n\nSpriteOrder   =   7\n Big = 70000\nRatio = 2.5\nTail = \"x\"");
  expectSameValue(bag.ReadProperty("enabled", Variant()), Variant::Boolean(true));
  expectSameValue(bag.ReadProperty("SpriteOrder", Variant()), Variant::Integer(7));
  // Code that asks for a Long still gets one, although the hand-written 7 was read as an Integer.
  EXPECT_EQ(bag.ReadProperty("SpriteOrder", Variant()).toLong(), 7);
  expectSameValue(bag.ReadProperty("Big", Variant()), Variant::Long(70000));
  expectSameValue(bag.ReadProperty("Ratio", Variant()), Variant::Double(2.5));
  expectSameValue(bag.ReadProperty("Tail", Variant()), Variant::String("x"));
  EXPECT_EQ(TextPropertyBag::parse("").text(), "");
}

TEST(TextPropertyBag, ParseRejectsMalformedLines) {
  const std::vector<std::string> bad = {
      "Enabled",                      // no "="
      "= True",                       // no name
      "Two Words = 1",                // blank in the name
      "Enabled =",                    // no value
      "Enabled = Maybe",              // unknown word
      "Caption = \"open",             // unterminated string
      "Caption = \"a\" b",            // text after the string
      "Caption = \"a\"b\"",           // bare quote inside
      "Caption = \"\\q\"",            // unknown escape
      "Caption = \"\\x4\"",           // short hex escape
      "Caption = \"\\\"",             // escape at the end
      "Count = 1 2",                  // two numbers
      "Count = &HFF",                 // hex is not the text form
      "Count = +5",                   // explicit plus
      "Count = 99999999999",          // beyond 32 bits
      "Colour = 2147483648&",         // Long out of range
      "Colour = 1.5&",                // Long with a fraction
      "Ratio = 1e39!",                // Single out of range
      "Scale = 1e999#",               // Double out of range
      "Scale = abc#",                 // not a number
      "Pct = CByte(256)",             // Byte out of range
      "Pct = CByte(x)",               // Byte not a number
  };
  for (const auto& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(raises([&] { TextPropertyBag::parse(text); }, atLine(1)));
  }
}

TEST(TextPropertyBag, ParseNamesTheSourceAndTheLineOfAMalformedOne) {
  struct Case {
    const char* text;
    int line;
  };
  for (const auto& [text, line] : std::initializer_list<Case>{
           {"Enabled = True\nenabled = False", 2},  // a name twice
           {"Good = 1\nBad", 2},
           {"\r\n\r\nGood = 1\r\nBad = \"x\r\n", 4},
           {"Good = 1\n\n  \t\n= 2\n", 4}}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(raises([text = text] { TextPropertyBag::parse(text); }, atLine(line)));
    EXPECT_TRUE(raises([text = text] { TextPropertyBag::parse(text, "form1.txt"); },
                       {5, "Invalid procedure call or argument: form1.txt, line " + std::to_string(line)}));
  }
}

TEST(TextPropertyBag, WriteRejectsWhatTheTextCannotHold) {
  TextPropertyBag bag;
  // These names would not survive the text: "A=B", for example, would read back as the name A with
  // the value B.
  for (const char* name : {"", "Two Words", "A=B", "Tab\tName", "Line\nBreak"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(raises([&] { bag.WriteProperty(name, Variant::Integer(1), Variant()); }, kInvalidArgument));
  }
  // Infinity and NaN have types the text knows but no numeral to write, so the argument is at
  // fault and not the type.
  EXPECT_TRUE(raises([&] { bag.WriteProperty("X", Variant::Double(std::numeric_limits<double>::infinity()), Variant()); },
                     kInvalidArgument));
  EXPECT_TRUE(raises([&] { bag.WriteProperty("X", Variant::Single(std::numeric_limits<float>::quiet_NaN()), Variant()); },
                     kInvalidArgument));
  // Objects, pictures and missing arguments have no text form at all, so the error is about the
  // type.
  const testing::ExpectedError mismatch{13, "Type mismatch"};
  EXPECT_TRUE(raises([&] { bag.WriteProperty("X", Variant::Object(std::make_shared<DispatchObject>()), Variant()); },
                     mismatch));
  EXPECT_TRUE(raises([&] { bag.WriteProperty("X", Variant::Picture(nullptr), Variant()); }, mismatch));
  EXPECT_TRUE(raises([&] { bag.WriteProperty("X", Variant::Missing(), Variant()); }, mismatch));
  // A refused write leaves no entry behind, not even an empty one.
  EXPECT_EQ(bag.text(), "");
}

}  // namespace
}  // namespace pixmura::platform
