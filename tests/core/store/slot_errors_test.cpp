// The failures the slot operations detect themselves, and what a failed load leaves.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/error_convention.hpp"
#include "tests/core/store/control_under_test.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

constexpr std::int32_t kNoSuchItem = 1001;
constexpr std::int32_t kOverflow = 6;

class SlotErrorsTest : public ::testing::TestWithParam<SlotKindUnderTest> {
 protected:
  const SlotKindUnderTest& kind() const { return GetParam(); }
  ControlState& state() { return control->state(); }
  void fill(std::int16_t n, const PixelGrid& grid = PixelGrid{{R, G}}) {
    kind().transfer(*control, n, pictureOf(grid));
  }
  // From a file, a sprite's mask beside it.
  void load(std::int16_t n, const PixelGrid& grid) {
    platform::saveBmp(pixelsOf(*pictureOf(grid)), dir.file("p.bmp"));
    platform::saveBmp(pixelsOf(*pictureOf(grid)), dir.file("p.msk"));
    kind().load(*control, n, dir.file("p.bmp"));
  }
  // Slots of both kinds, one unloaded again, and a time list in use.
  void SetUp() override {
    const SlotKindUnderTest other = otherKind(kind());
    fill(0);
    fill(2);
    fill(4);
    kind().unload(*control, 4);
    other.transfer(*control, 1, pictureOf(PixelGrid{{B}}));
    state().DisplayList[0] = {2, kind().kind};
    state().DisplayCount = 1;
  }
  ExpectedError controlError(const std::string& text) const {
    return {kNoSuchItem, text, helpFilePath(), 40};
  }

  TempDir dir;
  std::unique_ptr<PixmuraControl> control = newControl();
};

// Through the late-bound interface, as a host sees them.
TEST_P(SlotErrorsTest, NegativeNumbersAreRefusedByEveryOperation) {
  const StateSnapshot before = snapshotOf(state());
  const std::string name = kind().name;
  for (const std::int16_t n : {std::int16_t{-1}, std::int16_t{-32768}}) {
    const platform::Variant number = platform::Variant::Integer(n);
    std::vector<platform::Variant> transfer{number};
    for (const auto& picture : kind().pictureArguments(pictureOf(PixelGrid{{R}})))
      transfer.push_back(picture);
    const std::vector<std::pair<std::string, std::vector<platform::Variant>>> calls{
        {"Load" + name, {number, platform::Variant::String("never-read.bmp")}},
        {"Transfer" + name, transfer},
        {"Unload" + name, {number}},
    };
    for (const auto& [member, args] : calls) {
      EXPECT_TRUE(raises([&, member = member, args = args] { callLateBound(*control, member, args); },
                         controlError(kind().negativeText)))
          << member << " " << n;
      EXPECT_TRUE(snapshotOf(state()) == before) << member << " " << n;
    }
  }
}

TEST_P(SlotErrorsTest, UnloadingAnEmptySlotIsRefused) {
  const StateSnapshot before = snapshotOf(state());
  const auto unload = [&](std::int16_t n) {
    callLateBound(*control, "Unload" + kind().name, {platform::Variant::Integer(n)});
  };
  // Never loaded, unloaded already, beyond the table.
  for (const std::int16_t n : {std::int16_t{3}, std::int16_t{4}, std::int16_t{32767}}) {
    EXPECT_TRUE(raises([&] { unload(n); }, controlError(kind().unloadedText))) << n;
    EXPECT_TRUE(snapshotOf(state()) == before) << n;
  }
  unload(0);
  EXPECT_TRUE(raises([&] { unload(0); }, controlError(kind().unloadedText)));
}

TEST_P(SlotErrorsTest, APictureTooWideForSixteenBitsLeavesTheSlotUnloaded) {
  const PixelGrid tooWide = PixelGrid::filled(32768, 1, G);

  EXPECT_TRUE(raises([&] { fill(7, tooWide); }, {kOverflow, "Overflow"}));
  EXPECT_FALSE(kind().isLoaded(state(), 7));
  EXPECT_EQ(kind().maxOf(state()), 7);
  EXPECT_EQ(kind().surfacesOf(state(), 7), kind().all(false));

  EXPECT_TRUE(raises([&] { load(8, PixelGrid::filled(40000, 1, G)); }, {kOverflow, "Overflow"}));
  EXPECT_FALSE(kind().isLoaded(state(), 8));
  EXPECT_EQ(kind().maxOf(state()), 8);
  EXPECT_EQ(kind().surfacesOf(state(), 8), kind().all(false));

  fill(7, PixelGrid{{M}});
  EXPECT_TRUE(kind().isLoaded(state(), 7));
  EXPECT_EQ(kind().slots(state())[7].Width, 1);
  EXPECT_EQ(gridOf(kind().picture(state(), 7)->pixels()), (PixelGrid{{M}}));
}

// The width is stored before the height is converted, so a picture too tall for
// 16 bits leaves the new width; one too wide leaves both sizes as they were. The
// pictures stay in the surfaces they were assigned to. Given as an object or read
// from a file, the picture goes the same way.
TEST_P(SlotErrorsTest, AFailedReloadKeepsTheSlotLoadedWithItsPositionAndTheSizesNotReached) {
  struct Case {
    PixelGrid picture;
    std::int16_t widthAfter;
  };
  const Case cases[] = {
      {PixelGrid::filled(40000, 1, G), 2},  // the width overflows: nothing is stored
      {PixelGrid::filled(1, 40000, G), 1},  // the height overflows: the width is stored
  };
  for (const Case& c : cases)
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(fromFile ? "from a file" : "as an object");
      std::vector<const platform::Surface*> surfaces;
      for (auto set : kind().sets) surfaces.push_back((state().*set).find(2));
      SlotView expected = kind().slots(state())[2];
      if (kind().kind == ikBitmap) {
        state().BitmapSlots[2].X = expected.X = 1;
        state().BitmapSlots[2].Y = expected.Y = 2;
      } else {
        state().SpriteSlots[2].X = expected.X = 1;
        state().SpriteSlots[2].Y = expected.Y = 2;
      }
      expected.Width = c.widthAfter;

      const auto reload = [&] { fromFile ? load(2, c.picture) : fill(2, c.picture); };
      EXPECT_TRUE(raises(reload, {kOverflow, "Overflow"}));

      EXPECT_TRUE(kind().isLoaded(state(), 2));
      EXPECT_EQ(kind().slots(state())[2], expected);
      for (std::size_t i = 0; i < kind().sets.size(); ++i)
        EXPECT_EQ((state().*kind().sets[i]).find(2), surfaces[i]);
      EXPECT_EQ(gridOf(kind().picture(state(), 2)->pixels()), c.picture);
      fill(2);  // back to 2 x 1 for the next case
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotErrorsTest, ::testing::ValuesIn(bothKinds()), kindName);

}  // namespace
}  // namespace pixmura::testing
