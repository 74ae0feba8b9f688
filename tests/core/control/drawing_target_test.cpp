/*
 * Follows the object a control draws on: how it is first set, when it may be changed and what
 * happens when it is absent or fails. Calls go in by name through the dispatch layer, as a script
 * would make them, while the tests read the control's state directly to see the target. The
 * results are checked on the pixels of small forms, which also count how often their device
 * context is read. Items shown on the old target block a change, so a test that moves the control
 * removes them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "library/posix/pixmura_object.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/posix/text_property_bag.hpp"
#include "tests/core/control/control_test_site.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura {
namespace {

using platform::InvokeKind;
using platform::Variant;
using testing::B;
using testing::K;
using testing::PixelGrid;
using testing::R;
using testing::TestForm;

// The texts SetNewObject raises: the first two go with error 1004, the third with 1003.
const char* const kBitmapsShown = "There is still bitmaps shown on the old object!";
const char* const kSpritesShown = "There is still sprites shown on the old object!";
const char* const kNotSupported = "The object specified doesn't support this control!";

// A control loaded onto a form, reached late-bound as a script reaches it.
struct LoadedControl {
  std::shared_ptr<TestForm> form = TestForm::make(3, 2);
  std::shared_ptr<platform::HostedControl> hosted = PixmuraObject::create();
  platform::ObjectRef object = hosted->object();
  // A reference into the control owned by hosted, so it is valid only as long as that lives. The
  // cast is unchecked and relies on hosted coming from PixmuraObject::create.
  ControlState& state = static_cast<PixmuraObject&>(*hosted).control().state();

  // The site must be set before the properties are read, because loading takes the drawing target
  // from the site's parent. The empty bag stands for a control saved without settings.
  LoadedControl() {
    hosted->setSite(std::make_shared<testing::RecordingSite>(form));
    platform::TextPropertyBag bag;
    hosted->ReadProperties(bag);
  }

  void call(std::string_view name, std::vector<Variant> args) {
    platform::invokeByName(object, name, InvokeKind::Method, args);
  }
  void setNewObject(platform::ObjectRef target) { call("SetNewObject", {Variant::Object(target)}); }
  void showBitmap(std::int16_t n) {
    call("TransferBitmap", {Variant::Integer(n), Variant::Picture(testing::pictureOf({{R}}))});
    call("ShowBitmap", {Variant::Integer(n), Variant::Long(0), Variant::Long(0)});
  }
  // The sprite goes to (1,0), beside the bitmap that showBitmap puts at (0,0), so the two never
  // overlap.
  void showSprite(std::int16_t n) {
    const auto picture = testing::pictureOf({{B}});
    const auto mask = testing::pictureOf({{K}});
    call("TransferSprite",
         {Variant::Integer(n), Variant::Picture(picture), Variant::Picture(mask)});
    call("ShowSprite", {Variant::Integer(n), Variant::Long(1), Variant::Long(0)});
  }
};

// The last value follows from the error number: 1003 gives 42 and 1004 gives 43.
testing::ExpectedError controlError(std::int32_t number, const char* description) {
  return {number, description, testing::expectedHelpFile(), 40 + (number - 1001)};
}

TEST(DrawingTarget, ALoadedControlDrawsOnTheFormItSitsOn) {
  LoadedControl c;
  EXPECT_EQ(c.state.DrawingTarget, c.form);
  c.showBitmap(0);
  EXPECT_EQ(c.form->pixels(), (PixelGrid{{R, K, K}, {K, K, K}}));
}

TEST(DrawingTarget, DisablingTheControlStopsNoDrawing) {
  LoadedControl c;
  std::vector<Variant> off{Variant::Boolean(false)};
  // Enabled is a property, so it is set with PropertyPut and not through the helper, which invokes
  // methods.
  platform::invokeByName(c.object, "Enabled", InvokeKind::PropertyPut, off);
  c.showBitmap(0);
  c.call("Refresh", {});
  EXPECT_EQ(c.form->pixels(), (PixelGrid{{R, K, K}, {K, K, K}}));
}

TEST(DrawingTarget, SetNewObjectRefusals) {
  struct Case {
    const char* name;
    // A plain function pointer, so the arranging lambdas can't capture and work only on the
    // control they are given.
    void (*arrange)(LoadedControl&);
    bool withLabel;  // else Nothing
    testing::ExpectedError error;
  };
  const Case cases[] = {
      {"no object", [](LoadedControl&) {}, false, controlError(1003, kNotSupported)},
      {"an object without hDC", [](LoadedControl&) {}, true, controlError(1003, kNotSupported)},
      {"a bitmap shown", [](LoadedControl& c) { c.showBitmap(2); }, true,
       controlError(1004, kBitmapsShown)},
      {"a sprite shown", [](LoadedControl& c) { c.showSprite(0); }, true,
       controlError(1004, kSpritesShown)},
      {"both shown",
       [](LoadedControl& c) {
         c.showSprite(1);
         c.showBitmap(0);
       },
       true, controlError(1004, kBitmapsShown)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    LoadedControl c;
    test.arrange(c);
    // Taken after the arranging step, since showing an item reads the device context itself.
    const int readsBefore = c.form->hdcReads();
    platform::ObjectRef target;
    if (test.withLabel) target = std::make_shared<testing::TestLabel>();
    EXPECT_TRUE(testing::raises([&] { c.setNewObject(target); }, test.error));
    EXPECT_EQ(c.state.DrawingTarget, c.form);  // unchanged
    EXPECT_EQ(c.form->hdcReads(), readsBefore);
  }
}

TEST(DrawingTarget, ShownFlagsBlockBeforeTheNewObjectIsLookedAt) {
  LoadedControl c;
  c.showSprite(0);
  auto other = TestForm::make(2, 2);
  EXPECT_TRUE(testing::raises([&] { c.setNewObject(other); }, controlError(1004, kSpritesShown)));
  // The new form would be acceptable, yet its device context is never read: the shown flags are
  // tested first.
  EXPECT_EQ(other->hdcReads(), 0);
}

TEST(DrawingTarget, ErrorsCarryThePlatformsDefaultSource) {
  LoadedControl c;
  try {
    c.setNewObject(nullptr);
    FAIL() << "raised nothing";
  } catch (const platform::AutomationError& e) {
    EXPECT_EQ(e.Source(), platform::defaultErrorSource());
  }
}

TEST(DrawingTarget, ANewTargetIsDrawnOnAfterItsItemsAreRemoved) {
  LoadedControl c;
  c.showBitmap(0);
  EXPECT_TRUE(testing::raises([&] { c.setNewObject(TestForm::make(2, 2)); },
                              controlError(1004, kBitmapsShown)));
  // Clears the shown flag that blocked the change, and puts the background back while the old form
  // is still the target.
  c.call("RemoveBitmap", {Variant::Integer(0)});
  auto box = TestForm::make(2, 2, B);
  c.setNewObject(box);
  EXPECT_EQ(c.state.DrawingTarget, box);
  EXPECT_EQ(box->hdcReads(), 1);  // read once, not kept
  // A bitmap never shown before, so no background saved elsewhere is put back.
  c.call("TransferBitmap", {Variant::Integer(1), Variant::Picture(testing::pictureOf({{R}}))});
  c.call("ShowBitmap", {Variant::Integer(1), Variant::Long(1), Variant::Long(1)});
  EXPECT_EQ(box->pixels(), (PixelGrid{{B, B}, {B, R}}));
  EXPECT_EQ(c.form->pixels(),
            PixelGrid::filled(3, 2, K));  // the old target got its background back
}

TEST(DrawingTarget, TheCurrentTargetCanBeSetAgain) {
  LoadedControl c;
  c.setNewObject(c.form);
  EXPECT_EQ(c.state.DrawingTarget, c.form);
}

TEST(DrawingTarget, AnInitialisedInstanceHasNoTargetUntilSetNewObject) {
  auto hosted = PixmuraObject::create();
  hosted->setSite(std::make_shared<testing::RecordingSite>(TestForm::make(2, 2)));
  // Unlike ReadProperties, this leaves the target unset, although the site has a parent to offer.
  hosted->InitProperties();
  auto object = hosted->object();
  std::vector<Variant> load{Variant::Integer(0), Variant::Picture(testing::pictureOf({{R}}))};
  platform::invokeByName(object, "TransferBitmap", InvokeKind::Method, load);
  auto show = [&] {
    std::vector<Variant> args{Variant::Integer(0), Variant::Long(0), Variant::Long(0)};
    platform::invokeByName(object, "ShowBitmap", InvokeKind::Method, args);
  };
  // The transfer above needed no target; showing does, and raises 91 without one. The same show
  // succeeds below once a target is set.
  EXPECT_TRUE(testing::raises(show, {91, "Object variable or With block variable not set"}));
  auto box = TestForm::make(1, 1);
  std::vector<Variant> target{Variant::Object(box)};
  platform::invokeByName(object, "SetNewObject", InvokeKind::Method, target);
  show();
  EXPECT_EQ(box->pixels(), (PixelGrid{{R}}));
}

// The device context is fetched anew by each call, so its loss shows at the next Refresh. The
// form's own error 438 comes through as it is, where SetNewObject would raise 1003.
TEST(DrawingTarget, ATargetThatLosesItsHdcFailsAtTheFetchUntranslated) {
  LoadedControl c;
  c.showBitmap(0);
  c.form->loseDeviceContext();
  EXPECT_TRUE(testing::raises([&] { c.call("Refresh", {}); },
                              {438, "Object doesn't support this property or method"}));
}

}  // namespace
}  // namespace pixmura
