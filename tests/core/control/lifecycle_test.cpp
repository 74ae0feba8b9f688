/*
 * Drives a control through the events a host sends it: initialize, new or loaded properties,
 * paint, save and terminate. Each test gives the control a site first, calls the UserControl
 * handlers directly, and then looks at the control's state, the property bag or what the site
 * recorded. The bag doubles as a log of reads and writes and as a source of errors, which shows
 * the order in which a handler works and where it stops.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/posix/text_property_bag.hpp"
#include "tests/core/control/control_test_site.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura {
namespace {

using platform::Variant;
using platform::VariantType;
using testing::RecordingSite;
using testing::TestForm;

// A bag that records every write and can fail on one name.
class RecordingBag final : public platform::PropertyBag {
 public:
  // Keeps the default beside the value, as the control passes both and leaves it to the bag what
  // to do with them.
  struct Write {
    std::string name;
    Variant value;
    Variant defaultValue;
  };

  // The name is logged before the failure check, so a read that fails still appears in reads.
  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override {
    reads.emplace_back(name);
    failIfAsked(name);
    return inner.ReadProperty(name, defaultValue);
  }
  void WriteProperty(std::string_view name, const Variant& value,
                     const Variant& defaultValue) override {
    // Here the check comes first: a write that fails is neither logged nor passed on to inner.
    failIfAsked(name);
    writes.push_back({std::string(name), value, defaultValue});
    inner.WriteProperty(name, value, defaultValue);
  }

  // Does the real storing, so a test can also compare the saved text.
  platform::TextPropertyBag inner;
  // The property name whose read or write raises error 75.
  std::string failOn;
  std::vector<std::string> reads;
  std::vector<Write> writes;

 private:
  void failIfAsked(std::string_view name) const {
    if (name == failOn) platform::raiseRuntimeError(platform::RuntimeError::PathFileAccessError);
  }
};

// A control on a 4 by 4 form, ready for its next event. The order of the members matters: site is
// built from form, and as members are destroyed in reverse, the control goes before the two it was
// given.
struct Placed {
  std::shared_ptr<TestForm> form = TestForm::make(4, 4);
  std::shared_ptr<RecordingSite> site = std::make_shared<RecordingSite>(form);
  PixmuraControl control;

  Placed() {
    // The site comes before Initialize, as it would from a host.
    control.SetSite(site);
    control.UserControl_Initialize();
  }
};

TEST(Lifecycle, CreatedInstanceHasEmptyTablesAndNoTarget) {
  Placed p;
  const ControlState& s = p.control.state();
  // The highest number in use is -1 for an empty table, not 0.
  EXPECT_EQ(s.BitmapMax, -1);
  EXPECT_EQ(s.SpriteMax, -1);
  EXPECT_EQ(s.DisplayCount, 0);
  EXPECT_TRUE(s.BitmapShown.empty());
  EXPECT_TRUE(s.SpriteSlots.empty());
  EXPECT_EQ(s.DrawingTarget, nullptr);
  EXPECT_EQ(s.RedrawingSprites, kFlagFalse);
}

TEST(Lifecycle, NewInstanceReportsDefaultsAndSavesThem) {
  Placed p;
  p.control.UserControl_InitProperties();
  EXPECT_EQ(p.control.SpriteOrder(), ocOrderByTime);
  EXPECT_TRUE(p.control.Enabled());
  EXPECT_EQ(p.control.state().DrawingTarget, nullptr);  // not bound until SetNewObject

  RecordingBag bag;
  p.control.UserControl_WriteProperties(bag);
  // Both properties are handed to the bag even though they equal their defaults.
  ASSERT_EQ(bag.writes.size(), 2u);
  EXPECT_EQ(bag.writes[0].name, "Enabled");
  EXPECT_EQ(bag.writes[0].value.type(), VariantType::Boolean);
  EXPECT_TRUE(bag.writes[0].value.toBoolean());
  EXPECT_TRUE(bag.writes[0].defaultValue.toBoolean());
  EXPECT_EQ(bag.writes[1].name, "SpriteOrder");
  EXPECT_EQ(bag.writes[1].value.type(), VariantType::Long);
  EXPECT_EQ(bag.writes[1].value.toLong(), 0);
  EXPECT_EQ(bag.writes[1].defaultValue.toLong(), 0);
  // The "&" marks a Long, so the type survives in the text along with the value.
  EXPECT_EQ(bag.inner.text(), "Enabled = True\nSpriteOrder = 0&\n");
  // Neither setting up defaults nor saving counts as a change the host must hear of.
  EXPECT_TRUE(p.site->changes.empty());
}

TEST(Lifecycle, BagWithoutEntriesReadsDefaultsAndBindsTheContainer) {
  Placed p;
  // Both properties are moved off their defaults first; otherwise a handler that left them
  // untouched would pass too.
  p.control.SpriteOrder(ocOrderByNumber);
  p.control.Enabled(false);
  RecordingBag bag;
  p.control.UserControl_ReadProperties(bag);
  // Reading goes SpriteOrder, then Enabled, the opposite of the order in which they are written.
  EXPECT_EQ(bag.reads, (std::vector<std::string>{"SpriteOrder", "Enabled"}));
  EXPECT_EQ(p.control.SpriteOrder(), ocOrderByTime);
  EXPECT_TRUE(p.control.Enabled());
  EXPECT_EQ(p.control.state().DrawingTarget, p.form);
}

TEST(Lifecycle, ReadingStoresAnySpriteOrderUncheckedAndReportsNothing) {
  // The texts cover 7 with and without the Long suffix, and the lowest Long, which a range check
  // or a narrower type would not let through.
  for (const char* text : {"SpriteOrder = 7&\n", "SpriteOrder = 7\nEnabled = False\n",
                           "SpriteOrder = -2147483648&\n"}) {
    SCOPED_TRACE(text);
    Placed p;
    auto bag = platform::TextPropertyBag::parse(text);
    p.control.UserControl_ReadProperties(bag);
    // The expected order is picked from the text itself: the lowest Long for the third text, 7 for
    // the other two.
    const std::int32_t expected = std::string(text).find("-2147483648") != std::string::npos
                                      ? std::numeric_limits<std::int32_t>::min()
                                      : 7;
    EXPECT_EQ(p.control.SpriteOrder(), expected);
    // Only the second text holds "False"; the other two have no Enabled entry and so fall back to
    // True.
    EXPECT_EQ(p.control.Enabled(), std::string(text).find("False") == std::string::npos);
    EXPECT_TRUE(p.site->changes.empty());
  }
}

// Both values differ from their defaults, so an entry lost in saving or parsing would show up as a
// default after loading.
TEST(Lifecycle, SavedTextLoadsIntoANewInstance) {
  Placed first;
  first.control.SpriteOrder(ocOrderByNumber);
  first.control.Enabled(false);
  platform::TextPropertyBag saved;
  first.control.UserControl_WriteProperties(saved);

  Placed second;
  auto loaded = platform::TextPropertyBag::parse(saved.text());
  second.control.UserControl_ReadProperties(loaded);
  EXPECT_EQ(second.control.SpriteOrder(), ocOrderByNumber);
  EXPECT_FALSE(second.control.Enabled());
}

// The second put of False reports again: a put is not compared with the value already held. An
// order such as 7, which is neither of the constants used here, is kept as given.
TEST(Lifecycle, EachPutReportsItsPropertyAndStoresAnyOrder) {
  Placed p;
  p.control.Enabled(false);
  p.control.SpriteOrder(static_cast<OrderConstants>(7));
  p.control.Enabled(false);
  p.control.SpriteOrder(ocOrderByNumber);
  EXPECT_EQ(p.site->changes,
            (std::vector<std::string>{"Enabled", "SpriteOrder", "Enabled", "SpriteOrder"}));
  EXPECT_EQ(p.control.SpriteOrder(), ocOrderByNumber);
  EXPECT_FALSE(p.control.Enabled());
  p.control.SpriteOrder(static_cast<OrderConstants>(7));
  EXPECT_EQ(p.control.SpriteOrder(), 7);
}

TEST(Lifecycle, AFailingBagReachesTheHostAndStopsTheHandler) {
  Placed p;
  RecordingBag reading;
  reading.failOn = "SpriteOrder";
  EXPECT_TRUE(testing::raises([&] { p.control.UserControl_ReadProperties(reading); },
                              {75, "Path/File access error"}));
  EXPECT_EQ(reading.reads, std::vector<std::string>{"SpriteOrder"});  // Enabled not read
  // Binding to the container comes after the reads, so a failed read leaves the control without a
  // target.
  EXPECT_EQ(p.control.state().DrawingTarget, nullptr);

  RecordingBag writing;
  writing.failOn = "Enabled";
  EXPECT_TRUE(testing::raises([&] { p.control.UserControl_WriteProperties(writing); },
                              {75, "Path/File access error"}));
  EXPECT_TRUE(writing.writes.empty());  // SpriteOrder not written
}

// The two properties are stored before the container is asked for. A host that carries on after
// the error therefore still has a control with the loaded values, only without a target.
TEST(Lifecycle, ContainerThatCannotBeObtainedRaises1003AfterBothPropertiesAreRead) {
  PixmuraControl control;
  control.SetSite(std::make_shared<RecordingSite>());  // gives no parent
  control.UserControl_Initialize();
  auto bag = platform::TextPropertyBag::parse("SpriteOrder = 1\nEnabled = False\n");
  // Help context 42 is the one that belongs to error 1003.
  EXPECT_TRUE(
      testing::raises([&] { control.UserControl_ReadProperties(bag); },
                      {1003, "The object the PixmuraControl is placed on doesn't support it!",
                       testing::expectedHelpFile(), 42}));
  EXPECT_EQ(control.SpriteOrder(), ocOrderByNumber);
  EXPECT_FALSE(control.Enabled());
  EXPECT_EQ(control.state().DrawingTarget, nullptr);
}

// Binding does not ask whether the container has an hDC, so one that cannot be drawn on raises
// nothing at this point.
TEST(Lifecycle, ContainerWithoutHdcIsBoundAllTheSame) {
  auto label = std::make_shared<testing::TestLabel>();
  PixmuraControl control;
  control.SetSite(std::make_shared<RecordingSite>(label));
  control.UserControl_Initialize();
  platform::TextPropertyBag bag;
  control.UserControl_ReadProperties(bag);
  EXPECT_EQ(control.state().DrawingTarget, label);
}

// The site counts in twips, so the expected size is 32 times the scale of each axis: at 12 by 20
// twips per pixel that is 384 by 640. Unequal scales would reveal swapped axes.
TEST(Lifecycle, PaintKeepsTheControlAt32By32Pixels) {
  const struct {
    float x, y, widthTwips, heightTwips;
  } scales[] = {{15, 15, 480, 480}, {12, 20, 384, 640}, {1, 1, 32, 32}};
  for (const auto& scale : scales) {
    testing::ScopedTwipsPerPixel twips(scale.x, scale.y);
    Placed p;
    // Starts at 200 by 100 pixels, so Paint has to change both sides.
    p.site->resizeControl(200 * scale.x, 100 * scale.y);  // the host's size
    p.control.UserControl_Paint();
    EXPECT_EQ(p.site->widthTwips, scale.widthTwips);
    EXPECT_EQ(p.site->heightTwips, scale.heightTwips);
  }
}

TEST(Lifecycle, TerminateDestroysExactlyTheNumberedSurfacesThatExist) {
  Placed p;
  ControlState& s = p.control.state();
  // The two maxima are set by hand to bound the numbers in use: 5 for the bitmap sets, 3 for the
  // three sprite sets.
  s.BitmapMax = 5;
  s.SpriteMax = 3;
  // Numbers 1, 3 and 4 stay without a picture surface, so Terminate meets gaps below the maximum.
  for (std::int16_t n : {2, 5}) {
    s.BmpPics.create(n);
    s.BmpBuff.create(n);
  }
  s.BmpBuff.create(3);  // a number with only one of its surfaces
  for (platform::SurfaceSet* set : {&s.Pics, &s.Masks, &s.Buff}) set->create(1);
  s.Masks.create(3);

  // Destroying a number that does not exist must not let an error out to the host.
  EXPECT_NO_THROW(p.control.UserControl_Terminate());
  for (platform::SurfaceSet* set : {&s.BmpPics, &s.BmpBuff, &s.Pics, &s.Masks, &s.Buff}) {
    SCOPED_TRACE(set->name());
    EXPECT_TRUE(set->exists(0));  // goes with the control
    for (std::int16_t n = 1; n <= 5; ++n) EXPECT_FALSE(set->exists(n)) << n;
  }
}

// Unloading at the end restores nothing on the form: its pixels stay the same, and the zero count
// of hDC reads shows that the target was not even asked for its device context.
TEST(Lifecycle, TerminateLeavesTheTargetAsItIs) {
  Placed p;
  ControlState& s = p.control.state();
  s.BitmapMax = 1;
  s.BmpPics.create(1);
  s.DrawingTarget = p.form;
  p.form->paint(testing::PixelGrid::filled(4, 4, testing::R));
  p.control.UserControl_Terminate();
  EXPECT_FALSE(s.BmpPics.exists(1));
  EXPECT_EQ(p.form->pixels(), testing::PixelGrid::filled(4, 4, testing::R));
  EXPECT_EQ(p.form->hdcReads(), 0);
}

}  // namespace
}  // namespace pixmura
