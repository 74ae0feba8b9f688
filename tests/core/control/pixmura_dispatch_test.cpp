#include "core/control/pixmura_dispatch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/control/type_library.hpp"
#include "pixmura/platform/automation/argument_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/pixmura_dispatch.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura {
namespace {

using platform::InvokeKind;
using platform::Variant;
using platform::VariantType;

// Records each call with the values as they reached C++.
class RecordingControl final : public PixmuraInterface {
 public:
  using PixmuraInterface::ConvertToSprite;
  using PixmuraInterface::LoadSprite;

  // The texts written by these overrides are what the tests compare, so a change of format here
  // has to be made in the expected strings as well.
  void Refresh() override { record("Refresh()"); }
  void LoadBitmap(std::int16_t n, const std::string& f) override {
    record("LoadBitmap(" + std::to_string(n) + ",'" + f + "')");
  }
  // The quotes make an empty mask name visible: an omitted one is recorded as ''.
  void LoadSprite(std::int16_t n, const std::string& f, const std::string& m) override {
    record("LoadSprite(" + std::to_string(n) + ",'" + f + "','" + m + "')");
  }
  void ConvertToSprite(const std::string& b, const std::string& s, std::int32_t& rgb,
                       bool first) override {
    // The colour is recorded before it is overwritten, so the text shows what the caller passed in
    // or the default that stood in for it.
    record("ConvertToSprite('" + b + "','" + s + "'," + std::to_string(rgb) + "," +
           (first ? "true" : "false") + ")");
    if (first) rgb = 0x123456;  // the colour found in the picture
    // Comes after the store on purpose: a test needs an error raised when the reference has
    // already been changed.
    if (conversionFails) platform::raiseRuntimeError(platform::RuntimeError::PathNotFound);
  }
  void ShowBitmap(std::int16_t n, std::int32_t x, std::int32_t y) override {
    at("ShowBitmap", n, x, y);
  }
  void ShowSprite(std::int16_t n, std::int32_t x, std::int32_t y) override {
    at("ShowSprite", n, x, y);
  }
  void RemoveBitmap(std::int16_t n) override { one("RemoveBitmap", n); }
  void RemoveSprite(std::int16_t n) override { one("RemoveSprite", n); }
  void UnloadBitmap(std::int16_t n) override { one("UnloadBitmap", n); }
  void UnloadSprite(std::int16_t n) override { one("UnloadSprite", n); }
  void DrawBitmap(std::int16_t n, std::int32_t x, std::int32_t y) override {
    at("DrawBitmap", n, x, y);
  }
  void DrawSprite(std::int16_t n, std::int32_t x, std::int32_t y) override {
    at("DrawSprite", n, x, y);
  }
  // Reading a property is not recorded, so calls lists methods and puts only.
  bool Enabled() const override { return enabled; }
  void Enabled(bool value) override {
    enabled = value;
    record(std::string("Enabled=") + (value ? "true" : "false"));
  }
  void SetNewObject(const platform::ObjectRef& o) override {
    // A null reference is recorded as "Nothing", which tells a passed null object from a real one.
    record(std::string("SetNewObject(") + (o ? "object" : "Nothing") + ")");
  }
  void About() override { record("About()"); }
  OrderConstants SpriteOrder() const override { return order; }
  void SpriteOrder(OrderConstants value) override {
    order = value;
    // The enumeration is recorded as its number, so values without a constant, such as 7, can be
    // compared too.
    record("SpriteOrder=" + std::to_string(value));
  }
  void TransferBitmap(std::int16_t n, const platform::PictureRef& p) override {
    record("TransferBitmap(" + std::to_string(n) + "," + (p ? "picture" : "Nothing") + ")");
  }
  void TransferSprite(std::int16_t n, const platform::PictureRef& p,
                      const platform::PictureRef& m) override {
    record("TransferSprite(" + std::to_string(n) + "," + (p ? "picture" : "Nothing") + "," +
           (m ? "picture" : "Nothing") + ")");
  }

  // One text per call, in the order of the calls.
  std::vector<std::string> calls;
  bool enabled = true;
  OrderConstants order = ocOrderByTime;
  bool conversionFails = false;  // raises after the colour is stored, as a failed save does

 private:
  void record(std::string call) { calls.push_back(std::move(call)); }
  // Shared by the members that take nothing but a number.
  void one(const char* name, std::int16_t n) {
    record(std::string(name) + "(" + std::to_string(n) + ")");
  }
  // Shared by the members that take a number and a position.
  void at(const char* name, std::int16_t n, std::int32_t x, std::int32_t y) {
    record(std::string(name) + "(" + std::to_string(n) + "," + std::to_string(x) + "," +
           std::to_string(y) + ")");
  }
};

// A recording control together with the object a host would hold. The control is declared first
// because the dispatch object is built on it and must not outlive it.
struct LateBound {
  RecordingControl control;
  platform::ObjectRef object = std::make_shared<testing::PixmuraDispatch>(control);

  // The arguments are taken by value, so whatever the call writes back into them is lost here.
  // Tests that look at by-reference results call invokeByName with a vector of their own.
  Variant call(std::string_view name, std::vector<Variant> args = {},
               InvokeKind kind = InvokeKind::Method) {
    return platform::invokeByName(object, name, kind, args);
  }
};

TEST(PixmuraDispatch, NamesResolveWithoutRegardToCase) {
  // The names come from the type library table, so a member added there without a matching id in
  // the lookup fails here.
  for (const typelib::Member& m : typelib::defaultInterface().members) {
    std::string upper(m.name), lower(m.name);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(pixmuraIdOfName(upper), m.dispId) << upper;
    EXPECT_EQ(pixmuraIdOfName(lower), m.dispId) << lower;
  }
  // Progress belongs to the event interface and hDC to containers, so neither may resolve on the
  // control; an unknown name gives no id rather than an error.
  EXPECT_EQ(pixmuraIdOfName("Progress"), std::nullopt);
  EXPECT_EQ(pixmuraIdOfName("hDC"), std::nullopt);
}

// Most arguments are deliberately of another type than the parameter, so the recorded text proves
// the conversion as well as the routing to the right member.
TEST(PixmuraDispatch, EveryMemberReachesItsOperationWithCoercedValues) {
  const auto picture = testing::pictureOf({{testing::R}});
  struct Case {
    const char* name;
    InvokeKind kind;
    std::vector<Variant> args;
    // The text the recording control must hold after the call.
    const char* call;
  };
  // Halves round to the even neighbour: 2.5 arrives as 2 and 6.5 as 6. True becomes -1, the
  // strings "3" and "20" become numbers, and Integer 0 becomes False. The -70000 would not fit 16
  // bits, so it also shows that positions are passed as 32-bit values while item numbers are
  // 16-bit.
  const Case cases[] = {
      {"refresh", InvokeKind::Method, {}, "Refresh()"},
      {"LoadBitmap",
       InvokeKind::Method,
       {Variant::Double(2.5), Variant::String("a.bmp")},
       "LoadBitmap(2,'a.bmp')"},
      {"LoadSprite",
       InvokeKind::Method,
       {Variant::String("3"), Variant::String("s.bmp"), Variant::String("m.msk")},
       "LoadSprite(3,'s.bmp','m.msk')"},
      {"ConvertToSprite",
       InvokeKind::Method,
       {Variant::String("a"), Variant::String("b"), Variant::Integer(255), Variant::Boolean(false)},
       "ConvertToSprite('a','b',255,false)"},
      {"ShowBitmap",
       InvokeKind::Method,
       {Variant::Integer(1), Variant::Long(-70000), Variant::String("20")},
       "ShowBitmap(1,-70000,20)"},
      {"ShowSprite",
       InvokeKind::Method,
       {Variant::Byte(4), Variant::Integer(5), Variant::Single(6.5f)},
       "ShowSprite(4,5,6)"},
      {"RemoveBitmap", InvokeKind::Method, {Variant::Long(-1)}, "RemoveBitmap(-1)"},
      {"RemoveSprite", InvokeKind::Method, {Variant::Boolean(true)}, "RemoveSprite(-1)"},
      {"UnloadBitmap", InvokeKind::Method, {Variant::Integer(7)}, "UnloadBitmap(7)"},
      {"UnloadSprite", InvokeKind::Method, {Variant::Integer(8)}, "UnloadSprite(8)"},
      {"DrawBitmap",
       InvokeKind::Method,
       {Variant::Integer(1), Variant::Long(2), Variant::Long(3)},
       "DrawBitmap(1,2,3)"},
      {"DrawSprite",
       InvokeKind::Method,
       {Variant::Integer(1), Variant::Long(2), Variant::Long(3)},
       "DrawSprite(1,2,3)"},
      {"Enabled", InvokeKind::PropertyPut, {Variant::Integer(0)}, "Enabled=false"},
      {"SetNewObject", InvokeKind::Method, {Variant::Object(nullptr)}, "SetNewObject(Nothing)"},
      {"About", InvokeKind::Method, {}, "About()"},
      {"SpriteOrder", InvokeKind::PropertyPut, {Variant::Long(7)}, "SpriteOrder=7"},
      {"TransferBitmap",
       InvokeKind::Method,
       {Variant::Integer(1), Variant::Picture(picture)},
       "TransferBitmap(1,picture)"},
      {"TransferSprite",
       InvokeKind::Method,
       {Variant::Integer(2), Variant::Picture(picture), Variant::Object(nullptr)},
       "TransferSprite(2,picture,Nothing)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh control for each case, so that calls holds this case's entry alone.
    LateBound lb;
    const Variant result = lb.call(c.name, c.args, c.kind);
    EXPECT_EQ(result.type(), VariantType::Empty);  // no member returns a value
    // Comparing the whole list also catches a member that is called twice or calls another one on
    // the way.
    EXPECT_EQ(lb.control.calls, std::vector<std::string>{c.call});
  }
}

// The order is an enumeration in C++ but reaches the host as a Long, and 7 passes through although
// it is not one of the two constants used here.
TEST(PixmuraDispatch, PropertyGetsReturnTheDeclaredTypes) {
  LateBound lb;
  // Set directly on the fields, so the values read back cannot come from a put or from the initial
  // values.
  lb.control.enabled = false;
  lb.control.order = static_cast<OrderConstants>(7);
  const Variant enabled = lb.call("Enabled", {}, InvokeKind::PropertyGet);
  EXPECT_EQ(enabled.type(), VariantType::Boolean);
  EXPECT_FALSE(enabled.toBoolean());
  const Variant order = lb.call("spriteorder", {}, InvokeKind::PropertyGet);
  EXPECT_EQ(order.type(), VariantType::Long);
  EXPECT_EQ(order.toLong(), 7);
}

// An argument can be left out by ending the list early or by passing Missing in its place; both
// must give the same call. The defaults are an empty mask name, the colour 16777215 (0xFFFFFF) and
// False.
TEST(PixmuraDispatch, OmittedOptionalArgumentsTakeTheirDefaults) {
  LateBound lb;
  lb.call("LoadSprite", {Variant::Integer(1), Variant::String("s.bmp")});
  lb.call("LoadSprite", {Variant::Integer(1), Variant::String("s.bmp"), Variant::Missing()});
  lb.call("ConvertToSprite", {Variant::String("a"), Variant::String("b")});
  // Missing in third place is the way to give the fourth argument while leaving out the colour.
  lb.call("ConvertToSprite",
          {Variant::String("a"), Variant::String("b"), Variant::Missing(), Variant::Boolean(true)});
  EXPECT_EQ(lb.control.calls, (std::vector<std::string>{
                                  "LoadSprite(1,'s.bmp','')",
                                  "LoadSprite(1,'s.bmp','')",
                                  "ConvertToSprite('a','b',16777215,false)",
                                  "ConvertToSprite('a','b',16777215,true)",
                              }));
}

// With True as the last argument the recording control stores 0x123456 in its colour parameter, so
// the caller's 255 must be replaced once the call returns.
TEST(PixmuraDispatch, ByReferenceArgumentsReceiveWhatTheMemberLeavesInThem) {
  LateBound lb;
  std::vector<Variant> args{Variant::String("a"), Variant::String("b"), Variant::Long(255),
                            Variant::Boolean(true)};
  platform::invokeByName(lb.object, "ConvertToSprite", InvokeKind::Method, args);
  EXPECT_EQ(args[2].type(), VariantType::Long);
  EXPECT_EQ(args[2].toLong(), 0x123456);
  // An omitted argument stays omitted.
  std::vector<Variant> omitted{Variant::String("a"), Variant::String("b"), Variant::Missing(),
                               Variant::Boolean(true)};
  platform::invokeByName(lb.object, "ConvertToSprite", InvokeKind::Method, omitted);
  // The member wrote into a temporary that held the default. Copying that back would turn the
  // omitted argument into a Long.
  EXPECT_TRUE(omitted[2].isMissing());
}

// Only what the member stores comes back: every other argument keeps its value
// and its type, and a colour the member leaves as it was keeps its type too.
TEST(PixmuraDispatch, ArgumentsTheMemberDoesNotStoreKeepTheirValueAndType) {
  LateBound lb;
  // Coerced, these would be 2, 2 and -1. Finding "2", 1.6 and a Boolean afterwards shows that the
  // conversions worked on copies and that those copies were not written back.
  std::vector<Variant> show{Variant::String("2"), Variant::Double(1.6), Variant::Boolean(true)};
  platform::invokeByName(lb.object, "ShowSprite", InvokeKind::Method, show);
  EXPECT_EQ(show[0].type(), VariantType::String);
  EXPECT_EQ(show[0].toString(), "2");
  EXPECT_EQ(show[1].type(), VariantType::Double);
  EXPECT_EQ(show[1].toDouble(), 1.6);
  EXPECT_EQ(show[2].type(), VariantType::Boolean);
  // Integer 0 coerces to False, so the recording control leaves the colour at 255. The value has
  // not changed, and the caller keeps the string "255" instead of receiving a Long.
  std::vector<Variant> convert{Variant::String("a"), Variant::String("b"), Variant::String("255"),
                               Variant::Integer(0)};
  platform::invokeByName(lb.object, "ConvertToSprite", InvokeKind::Method, convert);
  EXPECT_EQ(convert[2].type(), VariantType::String);
  EXPECT_EQ(convert[3].type(), VariantType::Integer);
}

// A reference is the caller's variable: what the member stored in it before it
// raised stays stored.
TEST(PixmuraDispatch, ByReferenceArgumentsKeepWhatTheMemberStoredBeforeItRaised) {
  LateBound lb;
  lb.control.conversionFails = true;
  std::vector<Variant> args{Variant::String("a"), Variant::String("b"), Variant::Long(255),
                            Variant::Boolean(true)};
  EXPECT_TRUE(testing::raises(
      [&] { platform::invokeByName(lb.object, "ConvertToSprite", InvokeKind::Method, args); },
      {76, "Path not found"}));
  EXPECT_EQ(args[2].type(), VariantType::Long);
  EXPECT_EQ(args[2].toLong(), 0x123456);
}

// The position of the argument whose coercion raised, and its parameter's name.
using ArgumentInError = std::pair<std::size_t, std::string>;

// Gives no value both when an error names no argument and when nothing is raised at all, so a
// caller that needs to know that an error occurred must check this separately. ArgumentError is
// caught first so that its position and name are not lost to the more general handler.
std::optional<ArgumentInError> argumentInError(const std::function<void()>& call) {
  try {
    call();
  } catch (const platform::ArgumentError& e) {
    return ArgumentInError{e.position(), e.name()};
  } catch (const platform::AutomationError&) {
  }
  return std::nullopt;
}

// The error's number and text are checked along with the argument it names. Coercion errors carry
// a zero-based position and the parameter's name; errors about the member itself or the number of
// arguments carry none.
TEST(PixmuraDispatch, RefusedCallsRaiseTheRuntimeErrorsAndCallNothing) {
  struct Case {
    const char* name;
    InvokeKind kind;
    std::vector<Variant> args;
    // Number and text the host must see.
    testing::ExpectedError error;
    std::optional<ArgumentInError> argument = std::nullopt;  // a coercion's error names it
  };
  // 40000 is above 32767, the limit of an item number, and 3e9 above 2147483647, the limit of a
  // position, so both overflow. Text that is no number, and objects where a number is wanted,
  // mismatch. A required argument gives 449 whether it is cut off or passed as Missing, and one
  // too many gives 450. An unknown name and a known name used with the wrong kind of call both
  // give 438.
  const Case cases[] = {
      {"LoadBitmap",
       InvokeKind::Method,
       {Variant::Long(40000), Variant::String("a")},
       {6, "Overflow"},
       ArgumentInError{0, "BitmapNumber"}},
      {"ShowBitmap",
       InvokeKind::Method,
       {Variant::Integer(1), Variant::Double(3e9), Variant::Long(0)},
       {6, "Overflow"},
       ArgumentInError{1, "x"}},
      {"LoadBitmap",
       InvokeKind::Method,
       {Variant::String("one"), Variant::String("a")},
       {13, "Type mismatch"},
       ArgumentInError{0, "BitmapNumber"}},
      {"SetNewObject",
       InvokeKind::Method,
       {Variant::Integer(1)},
       {13, "Type mismatch"},
       ArgumentInError{0, "NewObject"}},
      {"SpriteOrder",
       InvokeKind::PropertyPut,
       {Variant::String("by time")},
       {13, "Type mismatch"},
       ArgumentInError{0, "Value"}},
      {"LoadBitmap",
       InvokeKind::Method,
       {Variant::Object(nullptr), Variant::String("a")},
       {13, "Type mismatch"},
       ArgumentInError{0, "BitmapNumber"}},
      {"Enabled",
       InvokeKind::PropertyPut,
       {Variant::Picture(testing::pictureOf({{testing::R}}))},
       {13, "Type mismatch"},
       ArgumentInError{0, "Value"}},
      {"LoadBitmap", InvokeKind::Method, {Variant::Integer(1)}, {449, "Argument not optional"}},
      {"LoadBitmap",
       InvokeKind::Method,
       {Variant::Missing(), Variant::String("a")},
       {449, "Argument not optional"}},
      {"Refresh",
       InvokeKind::Method,
       {Variant::Integer(1)},
       {450, "Wrong number of arguments or invalid property assignment"}},
      {"NoSuchMember",
       InvokeKind::Method,
       {},
       {438, "Object doesn't support this property or method"}},
      {"Refresh",
       InvokeKind::PropertyGet,
       {},
       {438, "Object doesn't support this property or method"}},
      {"Enabled", InvokeKind::Method, {}, {438, "Object doesn't support this property or method"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LateBound lb;
    EXPECT_TRUE(testing::raises([&] { lb.call(c.name, c.args, c.kind); }, c.error));
    // The call is made a second time to look at the argument. This works because call copies its
    // arguments, so both runs start from the same values.
    EXPECT_EQ(argumentInError([&] { lb.call(c.name, c.args, c.kind); }), c.argument);
    // Covers both runs: the arguments are all checked before the member is entered, so a refused
    // call has no partial effect.
    EXPECT_TRUE(lb.control.calls.empty());
  }
}

}  // namespace
}  // namespace pixmura
