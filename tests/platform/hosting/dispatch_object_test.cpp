/*
 * Checks an automation object whose members are entries in a table: a name, a DISPID and an invoke
 * kind, with a handler to run. The tests build the same small box, whose Width handlers work on a
 * variable of the test, so a put can be checked there and a get reads from it. Calls are made by
 * DISPID or by name, and what the table does not hold raises error 438.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::platform {
namespace {

using testing::raises;

// A picture box with a read-write "Width" and a "Move" method.
std::shared_ptr<DispatchObject> pictureBox(std::int32_t& width) {
  auto box = std::make_shared<DispatchObject>();
  // Get and put share the name and DISPID 3, and the kind tells them apart. The width is captured
  // by reference, so the caller's variable must outlive the box.
  box->addMember("Width", 3, InvokeKind::PropertyGet, [&width](std::span<Variant>) { return Variant::Long(width); });
  box->addMember("Width", 3, InvokeKind::PropertyPut, [&width](std::span<Variant> args) {
    // The new value of a put is the last argument.
    width = args.back().toLong();
    return Variant();
  });
  box->addMember("Move", 9, InvokeKind::Method, [](std::span<Variant> args) {
    // Doubles the argument in place, so a test can see that the handler works on the caller's
    // variant: 21 comes back as 42.
    args[0] = Variant::Long(args[0].toLong() * 2);
    return Variant::Boolean(true);
  });
  return box;
}

TEST(DispatchObject, FindsMembersByNameWithoutRegardToCase) {
  std::int32_t width = 0;
  const auto box = pictureBox(width);
  EXPECT_EQ(box->GetIDOfName("width"), 3);
  EXPECT_EQ(box->GetIDOfName("MOVE"), 9);
  EXPECT_EQ(box->GetIDOfName("Height"), std::nullopt);
}

TEST(DispatchObject, InvokesTheHandlerOfTheDispIdAndKind) {
  std::int32_t width = 120;
  const ObjectRef box = pictureBox(width);
  EXPECT_EQ(getProperty(box, "Width").toLong(), 120);
  std::vector<Variant> value{Variant::Integer(300)};
  invokeByName(box, "WIDTH", InvokeKind::PropertyPut, value);
  EXPECT_EQ(width, 300);

  std::vector<Variant> args{Variant::Long(21)};
  EXPECT_TRUE(invokeByName(box, "Move", InvokeKind::Method, args).toBoolean());
  EXPECT_EQ(args[0].toLong(), 42);
}

TEST(DispatchObject, AnUnknownDispIdOrKindRaises438) {
  std::int32_t width = 0;
  const auto box = pictureBox(width);
  const testing::ExpectedError unsupported{438, "Object doesn't support this property or method"};
  EXPECT_TRUE(raises([&] { box->Invoke(4, InvokeKind::PropertyGet, {}); }, unsupported));
  // DISPID 9 exists, but as a method, so getting it fails just like the unknown DISPID 4.
  EXPECT_TRUE(raises([&] { box->Invoke(9, InvokeKind::PropertyGet, {}); }, unsupported));
  EXPECT_TRUE(raises([&] { getProperty(box, "Height"); }, unsupported));
}

TEST(DispatchObject, RejectsContradictoryTables) {
  std::int32_t width = 0;
  const auto box = pictureBox(width);
  const auto handler = [](std::span<Variant>) { return Variant(); };
  const struct {
    const char* name;
    DispId id;
    InvokeKind kind;
  } contradictions[] = {
      {"Width", 3, InvokeKind::PropertyGet},  // the same DISPID and kind again
      {"width", 4, InvokeKind::PropertyGet},  // one name, two DISPIDs
      {"Height", 3, InvokeKind::Method},      // one DISPID, two names
  };
  for (const auto& c : contradictions) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(raises([&] { box->addMember(c.name, c.id, c.kind, handler); },
                       {5, "Invalid procedure call or argument"}));
  }
  // The refused additions left nothing behind: Height is not tied to 3, nor DISPID 4 to Width.
  box->addMember("Height", 4, InvokeKind::PropertyGet, handler);
  EXPECT_EQ(box->GetIDOfName("height"), 4);
}

}  // namespace
}  // namespace pixmura::platform
