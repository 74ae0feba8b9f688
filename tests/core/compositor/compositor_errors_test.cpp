// Every error of showing and removing, reached late-bound as a script reaches
// them: number, description, help file and help context, with nothing drawn.
#include <functional>
#include <vector>

#include "core/state/error_convention.hpp"
#include "tests/core/compositor/compositor_fixture.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixmura_dispatch.hpp"

namespace pixmura::testing {
namespace {

// Calls the control's members by name through a dispatch object and checks the error that comes
// back, along with the pixels and the time list left behind. The helpers only build a function;
// the call happens when raises() or a trailing pair of parentheses runs it. The table covers
// errors in the requested number itself, and the single tests cover a lost device context, nested
// removals and overflow. Numbers go in as Integer and positions as Long.
class CompositorErrors : public CompositorTest {
 protected:
  // The base fixture has already made the control by now, and destroys it only after this class's
  // members are gone.
  CompositorErrors() : object(std::make_shared<PixmuraDispatch>(*control)) {}

  // Calls a member by name with Integer numbers and Long positions.
  std::function<void()> call(const char* name, std::vector<platform::Variant> args) {
    // The arguments are copied because the function runs after call() has returned. The name is
    // kept as a bare pointer, so it has to outlive the function, as the string literals used here
    // do.
    return [this, name, args]() mutable {
      platform::invokeByName(object, name, platform::InvokeKind::Method, args);
    };
  }
  std::function<void()> show(const char* name, std::int16_t n, std::int32_t x, std::int32_t y) {
    return call(name, {platform::Variant::Integer(n), platform::Variant::Long(x), platform::Variant::Long(y)});
  }
  std::function<void()> remove(const char* name, std::int16_t n) {
    return call(name, {platform::Variant::Integer(n)});
  }
  // For the control's own errors, which carry the help file. Errors 438 and 6 below are expected
  // without these fields.
  static ExpectedError error(std::int32_t number, std::string description, std::int32_t context) {
    return {number, std::move(description), helpFilePath(), context};
  }

  platform::ObjectRef object;
};

struct ErrorCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* member;
  std::int16_t number;
  std::int32_t errorNumber;
  // The exact text, including the sign's place in the Show errors: "Nr. 5" has a space where
  // "Nr.-5" has the minus.
  const char* description;
  std::int32_t context;
};

class CompositorErrorTable : public CompositorErrors, public ::testing::WithParamInterface<ErrorCase> {
 protected:
  void SetUp() override {
    // Loaded but not shown: bitmap 4 and sprite 4. Shown: bitmap 1 and sprite 1.
    bitmap(4, 2, 2, R);
    sprite(4, 2, 2, G);
    bitmap(1, 2, 2, B);
    sprite(1, 2, 2, M);
    control->ShowBitmap(1, 1, 1);
    control->ShowSprite(1, 5, 1);
    // Number 1 is now still shown but no longer loaded, which the "Unloaded" cases need.
    control->UnloadBitmap(1);
    control->UnloadSprite(1);
  }
};

TEST_P(CompositorErrorTable, RaisesAndChangesNothing) {
  const ErrorCase& c = GetParam();
  // Taken after SetUp, so it includes the items already drawn there, and the comparison also
  // notices if one of them is lifted.
  const PixelGrid before = target();
  const std::string list = timeList();
  const bool isShow = std::string(c.member).starts_with("Show");
  const auto op = isShow ? show(c.member, c.number, 3, 3) : remove(c.member, c.number);
  EXPECT_TRUE(raises(op, error(c.errorNumber, c.description, c.context)));
  EXPECT_EQ(target(), before);
  EXPECT_EQ(timeList(), list);
}

// Error 1001 with context 40 means a negative number or one that isn't loaded; 1002 with context
// 41 means loaded but not shown. Number 1 is shown but unloaded and gets 1001, while number 4 is
// loaded but not shown and gets 1002. Bitmap 12 lies above every loaded number and sprite 0 below
// them.
INSTANTIATE_TEST_SUITE_P(
    All, CompositorErrorTable,
    ::testing::Values(
        ErrorCase{"ShowBitmapNeverLoaded", "ShowBitmap", 5, 1001, "Bitmap Nr. 5 doesn't exist!", 40},
        ErrorCase{"ShowBitmapNegative", "ShowBitmap", -5, 1001, "Bitmap Nr.-5 doesn't exist!", 40},
        ErrorCase{"ShowBitmapUnloaded", "ShowBitmap", 1, 1001, "Bitmap Nr. 1 doesn't exist!", 40},
        ErrorCase{"ShowSpriteNeverLoaded", "ShowSprite", 5, 1001, "Sprite Nr. 5 doesn't exist!", 40},
        ErrorCase{"ShowSpriteNegative", "ShowSprite", -5, 1001, "Sprite Nr.-5 doesn't exist!", 40},
        ErrorCase{"ShowSpriteUnloaded", "ShowSprite", 1, 1001, "Sprite Nr. 1 doesn't exist!", 40},
        ErrorCase{"RemoveBitmapNegative", "RemoveBitmap", -1, 1001, "The BitmapNumber can't be negative", 40},
        ErrorCase{"RemoveBitmapNeverLoaded", "RemoveBitmap", 12, 1001, "The Bitmap with the number 12 doesn't exist", 40},
        ErrorCase{"RemoveBitmapUnloadedWhileShown", "RemoveBitmap", 1, 1001, "The Bitmap with the number 1 doesn't exist", 40},
        ErrorCase{"RemoveBitmapNotShown", "RemoveBitmap", 4, 1002, "The bitmap is not shown and can not be removed", 41},
        ErrorCase{"RemoveSpriteNegative", "RemoveSprite", -1, 1001, "The SpriteNumber can't be negative", 40},
        ErrorCase{"RemoveSpriteNeverLoaded", "RemoveSprite", 0, 1001, "The sprite with the number 0 doesn't exist", 40},
        ErrorCase{"RemoveSpriteUnloadedWhileShown", "RemoveSprite", 1, 1001, "The sprite with the number 1 doesn't exist", 40},
        ErrorCase{"RemoveSpriteNotShown", "RemoveSprite", 4, 1002, "The sprite is not shown and can not be removed", 41}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompositorErrors, RemovingTwiceFailsTheSecondTime) {
  bitmap(0, 2, 2, R);
  control->ShowBitmap(0, 1, 1);
  // This first removal runs at once and succeeds. The bitmap stays loaded, so the second attempt
  // fails with 1002 and not with 1001.
  remove("RemoveBitmap", 0)();
  EXPECT_TRUE(raises(remove("RemoveBitmap", 0),
                     error(1002, "The bitmap is not shown and can not be removed", 41)));
}

TEST_F(CompositorErrors, TheDeviceContextIsFetchedBeforeAnyCheck) {
  form->loseDeviceContext();
  const ExpectedError lost{438, "Object doesn't support this property or method"};
  // Nothing is loaded, so each of these numbers would raise 1001 if it were checked first; getting
  // 438 shows that the fetch comes before the check.
  EXPECT_TRUE(raises(show("ShowBitmap", 7, 0, 0), lost));
  EXPECT_TRUE(raises(show("ShowSprite", -1, 0, 0), lost));
  EXPECT_TRUE(raises(remove("RemoveBitmap", -1), lost));
  EXPECT_TRUE(raises(remove("RemoveSprite", 3), lost));
  EXPECT_TRUE(raises(call("Refresh", {}), lost));
  EXPECT_EQ(target(), start());
}

// Sprite 2 was unloaded while shown over sprite 3's new place: the nested removal
// refuses it before sprite 3 is drawn; sprite 1, lifted before it, stays off.
TEST_F(CompositorErrors, ANestedRemovalOfAnUnloadedSpriteEndsTheShow) {
  order(ocOrderByNumber);
  sprite(1, 2, 2, G);
  sprite(2, 2, 2, R);
  sprite(3, 3, 3, Y);
  // Sprite 2 covers x 3 to 4 and y 2 to 3, sprite 1 covers 1 to 2 both ways. Sprite 3 at (1, 1) is
  // 3 x 3 and reaches 3 both ways, so it overlaps both.
  control->ShowSprite(2, 3, 2);
  control->ShowSprite(1, 1, 1);
  control->UnloadSprite(2);
  EXPECT_TRUE(raises(show("ShowSprite", 3, 1, 1),
                     error(1001, "The sprite with the number 2 doesn't exist", 40)));
  EXPECT_EQ(target(), start().fill(3, 2, 2, 2, R));
  // Still marked as shown although its green pixels are gone from the target, because the error
  // ends the show before sprite 1 is drawn again.
  EXPECT_TRUE(spriteShown(1));
  EXPECT_FALSE(spriteShown(3));
}

TEST_F(CompositorErrors, ANestedRemovalOfAnUnloadedBitmapEndsTheShow) {
  order(ocOrderByNumber);
  bitmap(2, 2, 2, R);
  bitmap(5, 3, 3, Y);
  control->ShowBitmap(2, 2, 2);
  control->UnloadBitmap(2);
  // The error carries the text of a removal and names bitmap 2, not the bitmap 5 that was asked
  // for. Bitmap 5 would cover 1 to 3 both ways, and so all of bitmap 2.
  EXPECT_TRUE(raises(show("ShowBitmap", 5, 1, 1),
                     error(1001, "The Bitmap with the number 2 doesn't exist", 40)));
  EXPECT_EQ(target(), start().fill(2, 2, 2, 2, R));
}

// A shown item reaching past 32767 makes every overlap test that reaches it overflow.
TEST_F(CompositorErrors, AnItemPastTheLastCoordinateOverflowsTheOverlapTest) {
  order(ocOrderByNumber);
  sprite(0, 2, 2, G);
  sprite(1, 2, 2, R);
  bitmap(0, 2, 2, B);
  // The right edge would be 32767 + 2 = 32769, past the largest 16-bit Integer. The form is only
  // 10 pixels wide, so nothing of this sprite is visible.
  control->ShowSprite(0, 32767, 0);
  const ExpectedError overflow{6, "Overflow"};
  EXPECT_TRUE(raises(show("ShowSprite", 1, 0, 0), overflow));
  EXPECT_TRUE(raises(show("ShowBitmap", 0, 0, 0), overflow));
  EXPECT_EQ(target(), start());
  order(ocOrderByTime);
  // The same show that overflowed above succeeds when ordering by time, with sprite 0 still in its
  // place.
  show("ShowSprite", 1, 0, 0)();
  EXPECT_EQ(target(), start().fill(0, 0, 2, 2, R));
}

}  // namespace
}  // namespace pixmura::testing
