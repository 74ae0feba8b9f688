/*
 * Checks that a member called by name is first looked up for its id and then invoked with that id,
 * the kind of call and the caller's own arguments. A recording object stands at the far end and
 * keeps a list of the calls that reach it, so a test can also prove that a failed or bare lookup
 * invoked nothing. Errors are checked from both sides: those raised before the member is reached
 * and those the member throws itself.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/automation/name_order.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

// Knows one member, "Width" = DISPID 7, and records how it was invoked.
class RecordingObject final : public Dispatch {
 public:
  std::optional<DispId> GetIDOfName(std::string_view name) override {
    if (namesEqual(name, "Width")) return 7;
    return std::nullopt;
  }
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
    // Recorded before the arguments are touched, so a call is listed as it arrived.
    calls.push_back({id, kind, args.size()});
    // Writes through the span into the caller's storage. A property get passes no arguments, hence
    // the check for empty.
    if (!args.empty()) args[0] = Variant::Long(99);
    return Variant::Long(120);
  }
  struct Call {
    DispId id;
    InvokeKind kind;
    std::size_t argumentCount;
  };
  std::vector<Call> calls;
};

TEST(Dispatch, GetPropertyInvokesTheNamedMemberAsAPropertyGet) {
  const auto object = std::make_shared<RecordingObject>();
  EXPECT_EQ(getProperty(object, "Width").toLong(), 120);
  ASSERT_EQ(object->calls.size(), 1u);
  EXPECT_EQ(object->calls[0].id, 7);
  EXPECT_EQ(object->calls[0].kind, InvokeKind::PropertyGet);
  EXPECT_EQ(object->calls[0].argumentCount, 0u);
}

TEST(Dispatch, NamesAreCaseInsensitive) {
  const auto object = std::make_shared<RecordingObject>();
  for (const char* name : {"width", "WIDTH", "wIdTh"}) EXPECT_EQ(getProperty(object, name).toLong(), 120);
  EXPECT_TRUE(namesEqual("hDC", "HDC"));
  EXPECT_FALSE(namesEqual("hDC", "hDC2"));
}

// The first argument goes in as Integer 1 and comes back as Long 99. Both type and value change,
// which can only happen if Invoke worked on the vector itself and not on a copy.
TEST(Dispatch, InvokeByNamePassesArgumentsByReference) {
  const auto object = std::make_shared<RecordingObject>();
  std::vector<Variant> args{Variant::Integer(1), Variant::String("x")};
  EXPECT_EQ(invokeByName(object, "Width", InvokeKind::Method, args).toLong(), 120);
  EXPECT_EQ(object->calls.at(0).kind, InvokeKind::Method);
  EXPECT_EQ(object->calls.at(0).argumentCount, 2u);
  EXPECT_EQ(args[0].type(), VariantType::Long);
  EXPECT_EQ(args[0].toLong(), 99);
}

TEST(Dispatch, NoObjectRaises91AndAnUnknownNameRaises438) {
  EXPECT_TRUE(raises([] { getProperty(nullptr, "hDC"); },
                     {91, "Object variable or With block variable not set"}));
  EXPECT_TRUE(raises([] { invokeByName(nullptr, "Width", InvokeKind::Method, {}); },
                     {91, "Object variable or With block variable not set"}));
  // A missing object is reported by the bare lookup too, ahead of any question about the name.
  EXPECT_TRUE(raises([] { memberId(nullptr, "Width"); },
                     {91, "Object variable or With block variable not set"}));
  const auto object = std::make_shared<RecordingObject>();
  EXPECT_TRUE(raises([&] { getProperty(object, "hDC"); },
                     {438, "Object doesn't support this property or method"}));
  EXPECT_TRUE(raises([&] { memberId(object, "hDC"); },
                     {438, "Object doesn't support this property or method"}));
  // The unknown name stopped at the lookup, so Invoke was not reached.
  EXPECT_TRUE(object->calls.empty());
  EXPECT_EQ(memberId(object, "WIDTH"), 7);
  EXPECT_TRUE(object->calls.empty());  // looking up invokes nothing
}

TEST(Dispatch, ErrorsOfTheMemberPassUnchanged) {
  class Failing final : public Dispatch {
   public:
    // Accepts any name, so that the call gets past the lookup and the error comes from Invoke.
    std::optional<DispId> GetIDOfName(std::string_view) override { return 1; }
    Variant Invoke(DispId, InvokeKind, std::span<Variant>) override {
      throw AutomationError(481, "Host", "Invalid picture", "host.hlp", 3);
    }
  };
  // Number, text, help file and context must arrive as thrown; the 481 is not replaced by a
  // general error such as 438.
  EXPECT_TRUE(raises([] { getProperty(std::make_shared<Failing>(), "Picture"); },
                     {481, "Invalid picture", "host.hlp", 3}));
}

}  // namespace
}  // namespace pixmura::platform
