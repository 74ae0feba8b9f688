// The slot tables, the time list's capacity and the surfaces after sequences of
// loads and unloads, for both kinds.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/store/control_under_test.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"

namespace pixmura::testing {
namespace {

constexpr std::int32_t kOverflow = 6;

// Runs each test once for bitmaps and once for sprites. The parameter supplies the operations and
// tables of its kind, so the tests name neither unless they must write to a record directly.
class SlotTablesTest : public ::testing::TestWithParam<SlotKindUnderTest> {
 protected:
  const SlotKindUnderTest& kind() const { return GetParam(); }
  ControlState& state() { return control->state(); }
  // Loads slot n from a picture object; the default picture is 2 wide and 1 high.
  void fill(std::int16_t n, const PixelGrid& grid = PixelGrid{{R, G}}) {
    kind().transfer(*control, n, pictureOf(grid));
  }
  std::size_t slotEntries() { return kind().slots(state()).size(); }
  std::size_t shownEntries() { return (state().*kind().shown).size(); }

  std::unique_ptr<PixmuraControl> control = newControl();
};

TEST_P(SlotTablesTest, FirstLoadOfFiveCreatesOnlyItsSurfacesAndEmptyRecordsBelow) {
  fill(5, PixelGrid{{R, G, B}, {C, M, Y}});

  EXPECT_EQ(kind().maxOf(state()), 5);
  EXPECT_EQ(slotEntries(), 6u);
  EXPECT_EQ(shownEntries(), 6u);
  EXPECT_EQ(state().DisplayList.size(), 6u);  // 0 .. 5 + -1 + 1
  EXPECT_EQ(kind().surfacesOf(state(), 5), kind().all(true));
  // Starts at 1 because the surfaces of slot 0 exist whether or not it is loaded.
  for (std::int16_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(kind().surfacesOf(state(), n), kind().all(false)) << n;
    EXPECT_FALSE(kind().isLoaded(state(), n)) << n;
    EXPECT_EQ(kind().slots(state())[static_cast<std::size_t>(n)], kind().emptyRecord()) << n;
  }
  EXPECT_TRUE(kind().isLoaded(state(), 5));
  const SlotView five = kind().slots(state())[5];
  EXPECT_EQ(five.Width, 3);
  EXPECT_EQ(five.Height, 2);
  EXPECT_EQ(five.X, NotShown);
  EXPECT_EQ(five.Y, NotShown);
  // A record refers to a surface by its set and its number, so each reference must name its own
  // set and slot 5.
  for (std::size_t i = 0; i < five.surfaces.size(); ++i)
    EXPECT_EQ(five.surfaces[i], std::make_tuple(&(state().*kind().sets[i]), std::int16_t{5}));
  EXPECT_EQ(gridOf(kind().picture(state(), 5)->pixels()), (PixelGrid{{R, G, B}, {C, M, Y}}));
}

TEST_P(SlotTablesTest, SlotZeroUsesTheSurfacesThatExistFromTheStart) {
  std::vector<const platform::Surface*> before;
  // The addresses are kept to show that loading slot 0 fills these surfaces and does not make
  // others.
  for (auto set : kind().sets) before.push_back((state().*set).find(0));

  fill(0);

  for (std::size_t i = 0; i < kind().sets.size(); ++i)
    EXPECT_EQ((state().*kind().sets[i]).find(0), before[i]);
  EXPECT_EQ(kind().surfacesOf(state(), 1), kind().all(false));
  EXPECT_EQ(kind().maxOf(state()), 0);
}

TEST_P(SlotTablesTest, UnloadingTheHighestLowersTheMaximumByOneStepOnly) {
  fill(3);
  fill(9);
  kind().unload(*control, 9);

  // Slot 3 is the highest still loaded, but the tables are not searched for it: they end at 8, and
  // so does the time list with 8 + -1 + 1.
  EXPECT_EQ(kind().maxOf(state()), 8);
  EXPECT_EQ(slotEntries(), 9u);
  EXPECT_EQ(shownEntries(), 9u);
  EXPECT_EQ(state().DisplayList.size(), 9u);
  EXPECT_EQ(kind().surfacesOf(state(), 9), kind().all(false));
  EXPECT_EQ(kind().surfacesOf(state(), 3), kind().all(true));
  EXPECT_TRUE(kind().isLoaded(state(), 3));
  EXPECT_FALSE(kind().isLoaded(state(), 9));

  kind().unload(*control, 3);  // not the highest: the maximum stays
  EXPECT_EQ(kind().maxOf(state()), 8);
}

TEST_P(SlotTablesTest, UnloadingOnlySlotZeroEmptiesTheTablesAndKeepsSurfaceZero) {
  fill(0, PixelGrid{{O, P}});
  kind().unload(*control, 0);

  // -1 stands for a kind without slots. With both kinds at -1 the last index of the time list is
  // -1 + -1 + 1 = -1, so the list is empty.
  EXPECT_EQ(kind().maxOf(state()), -1);
  EXPECT_EQ(slotEntries(), 0u);
  EXPECT_EQ(shownEntries(), 0u);
  EXPECT_TRUE(state().DisplayList.empty());
  EXPECT_FALSE(kind().isLoaded(state(), 0));
  EXPECT_EQ(kind().surfacesOf(state(), 0), kind().all(true));
  // Unloading slot 0 leaves its pixels in the surface; only the records and flags are gone.
  EXPECT_EQ(gridOf((state().*kind().sets[0]).at(0).pixels()), (PixelGrid{{O, P}}));
}

// The list has room for every slot of both kinds at once. Highest numbers 4 and 2 mean 5 + 3 = 8
// slots, so the last index is 4 + 2 + 1 = 7.
TEST_P(SlotTablesTest, TheTimeListSpansBothKinds) {
  const SlotKindUnderTest other = otherKind(kind());
  other.transfer(*control, 4, pictureOf(PixelGrid{{R}}));
  fill(2);
  EXPECT_EQ(state().DisplayList.size(), 8u);  // 0 .. 4 + 2 + 1
  EXPECT_EQ(other.slots(state()).size(), 5u);
  kind().unload(*control, 2);
  EXPECT_EQ(state().DisplayList.size(), 7u);  // 0 .. 4 + 1 + 1
}

TEST_P(SlotTablesTest, ShrinkingKeepsTheEntriesThatRemain) {
  fill(1);
  fill(2);
  (state().*kind().shown)[1] = kFlagTrue;
  // Slot 7 is not loaded; the entry is only a value to be recognised after the list has shrunk
  // from 3 entries to 2.
  state().DisplayList[0] = {7, ikSprite};
  state().DisplayList[1] = {1, kind().kind};
  state().DisplayCount = 2;
  // In time order an unload also edits the list. Ordering by number leaves the entries alone, so
  // only the resizing is tested.
  state().SpriteOrder = ocOrderByNumber;

  kind().unload(*control, 2);

  ASSERT_EQ(shownEntries(), 2u);
  EXPECT_EQ((state().*kind().shown)[1], kFlagTrue);
  EXPECT_EQ(kind().slots(state())[1].Width, 2);
  ASSERT_EQ(state().DisplayList.size(), 2u);
  EXPECT_EQ(state().DisplayList[0].Number, 7);
  EXPECT_EQ(state().DisplayList[1].Number, 1);
  EXPECT_EQ(state().DisplayCount, 2);
}

TEST_P(SlotTablesTest, HighestNumberWithTheOtherKindEmptyGivesTheFullTimeList) {
  // The last index of the time list is 32767 + -1 + 1 = 32767, the largest value that 16 bits can
  // hold.
  fill(32767);
  EXPECT_EQ(kind().maxOf(state()), 32767);
  EXPECT_EQ(slotEntries(), 32768u);
  EXPECT_EQ(state().DisplayList.size(), 32768u);
  EXPECT_TRUE(kind().isLoaded(state(), 32767));
}

TEST_P(SlotTablesTest, HighestNumberBesideTheOtherKindOverflowsAfterTheSlotTables) {
  const SlotKindUnderTest other = otherKind(kind());
  // One slot of the other kind is enough: 32767 + 0 + 1 = 32768 no longer fits in 16 bits.
  other.transfer(*control, 0, pictureOf(PixelGrid{{R}}));
  const std::size_t timeListBefore = state().DisplayList.size();

  EXPECT_TRUE(raises([&] { fill(32767); }, {kOverflow, "Overflow"}));

  // The slot tables were enlarged before the sum was formed and stay that way, while the time list
  // keeps its former size.
  EXPECT_EQ(kind().maxOf(state()), 32767);
  EXPECT_EQ(slotEntries(), 32768u);
  EXPECT_EQ(shownEntries(), 32768u);
  EXPECT_EQ(state().DisplayList.size(), timeListBefore);
  EXPECT_FALSE(kind().isLoaded(state(), 32767));
  EXPECT_EQ(kind().slots(state())[32767], kind().emptyRecord());  // the references were never stored
  EXPECT_EQ(kind().surfacesOf(state(), 32767), kind().all(false));

  // Every later load of either kind fails the same way while the sum is too big.
  EXPECT_TRUE(raises([&] { fill(1); }, {kOverflow, "Overflow"}));
  // Slot 0 of the other kind is loaded already and needs no more room, but the sum is formed on
  // each load, so even this reload fails.
  EXPECT_TRUE(raises([&] { other.transfer(*control, 0, pictureOf(PixelGrid{{G}})); },
                     {kOverflow, "Overflow"}));
  EXPECT_FALSE(kind().isLoaded(state(), 1));
  EXPECT_EQ(kind().surfacesOf(state(), 1), kind().all(false));

  // Lowers the other kind to -1, which makes the sum 32767 again. The unload itself brings the
  // time list to its full size, and the load that failed before can now succeed.
  other.unload(*control, 0);
  EXPECT_EQ(state().DisplayList.size(), 32768u);
  fill(32767);
  EXPECT_TRUE(kind().isLoaded(state(), 32767));
  EXPECT_EQ(kind().surfacesOf(state(), 32767), kind().all(true));
}

TEST_P(SlotTablesTest, ReloadingReusesTheSurfacesAndForgetsThePosition) {
  fill(3, PixelGrid{{R, G}});
  std::vector<const platform::Surface*> before;
  for (auto set : kind().sets) before.push_back((state().*set).find(3));
  (state().*kind().shown)[3] = kFlagTrue;
  // The two kinds keep their records in separate tables, so the position has to be set in the one
  // that belongs to the kind under test.
  if (kind().kind == ikBitmap) {
    state().BitmapSlots[3].X = 4;
    state().BitmapSlots[3].Y = 5;
  } else {
    state().SpriteSlots[3].X = 4;
    state().SpriteSlots[3].Y = 5;
  }

  // The picture goes from 2 x 1 to 1 x 3, so both sizes have to change.
  fill(3, PixelGrid{{B}, {C}, {M}});

  for (std::size_t i = 0; i < kind().sets.size(); ++i)
    EXPECT_EQ((state().*kind().sets[i]).find(3), before[i]);
  const SlotView three = kind().slots(state())[3];
  EXPECT_EQ(three.Width, 1);
  EXPECT_EQ(three.Height, 3);
  EXPECT_EQ(three.X, NotShown);
  EXPECT_EQ(three.Y, NotShown);
  // The reload resets the position but not the flag: the slot still counts as shown although its X
  // and Y say NotShown.
  EXPECT_EQ((state().*kind().shown)[3], kFlagTrue);
  EXPECT_EQ(gridOf(kind().picture(state(), 3)->pixels()), (PixelGrid{{B}, {C}, {M}}));
}

TEST_P(SlotTablesTest, SizeInPixelsFollowsTheScreenOnEachAxis) {
  // Has to be in force before the load, which converts the sizes. The factors differ so that mixed
  // up axes show: 32 * 12 = 384 and 3 * 20 = 60, where swapped ones would give 640 and 36.
  const ScopedTwipsPerPixel screen(12.0f, 20.0f);
  fill(1, PixelGrid::filled(32, 3, G));
  const platform::Surface* picture = kind().picture(state(), 1);
  EXPECT_FLOAT_EQ(picture->Width(), 384.0f);
  EXPECT_FLOAT_EQ(picture->Height(), 60.0f);
  EXPECT_EQ(kind().slots(state())[1].Width, 32);
  EXPECT_EQ(kind().slots(state())[1].Height, 3);
}

TEST_P(SlotTablesTest, ThirtyTwoPixelsAtFifteenTwipsAre480Twips) {
  const ScopedTwipsPerPixel screen(15.0f, 15.0f);
  fill(2, PixelGrid::filled(32, 1, B));
  EXPECT_FLOAT_EQ(kind().picture(state(), 2)->Width(), 480.0f);
  EXPECT_EQ(kind().slots(state())[2].Width, 32);
}

TEST_P(SlotTablesTest, APictureOfNothingMakesAnEmptySlot) {
  // A null picture is accepted without an error: the slot counts as loaded, with a size of 0 x 0.
  kind().transfer(*control, 2, nullptr);
  EXPECT_TRUE(kind().isLoaded(state(), 2));
  EXPECT_EQ(kind().slots(state())[2].Width, 0);
  EXPECT_EQ(kind().slots(state())[2].Height, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotTablesTest, ::testing::ValuesIn(bothKinds()), kindName);

// Unloading in time order takes the item's own entry out of the time list and closes
// the gap; an entry of the other kind with the same number stays.
class TimeListUnloadTest : public SlotTablesTest {
 protected:
  // Writes the entries straight into the list without showing anything. They must fit its size,
  // which after SetUp is 2 + 2 + 2 = 6 entries.
  void showInTimeOrder(const std::vector<DisplayEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) state().DisplayList[i] = entries[i];
    state().DisplayCount = static_cast<std::int32_t>(entries.size());
  }
  std::vector<std::tuple<std::int16_t, std::int16_t>> entriesInUse() {
    std::vector<std::tuple<std::int16_t, std::int16_t>> entries;
    // Only the first DisplayCount entries are in use; the list is usually longer, and what lies
    // behind them has no meaning.
    for (std::int32_t i = 0; i < state().DisplayCount; ++i)
      entries.emplace_back(state().DisplayList[static_cast<std::size_t>(i)].Number,
                           state().DisplayList[static_cast<std::size_t>(i)].Kind);
    return entries;
  }
  void SetUp() override {
    fill(1);
    fill(2);
    // Both kinds now have a slot 2, so an entry can be identified only by number and kind
    // together.
    otherKind(kind()).transfer(*control, 2, pictureOf(PixelGrid{{R}}));
  }
  std::int16_t own() const { return kind().kind; }
  std::int16_t others() const { return kind().kind == ikBitmap ? ikSprite : ikBitmap; }
};

TEST_P(TimeListUnloadTest, InTimeOrderTheEntryLeavesAndTheRestMovesUp) {
  // No order is set, so this relies on a new control ordering by time. The entry of the other kind
  // follows directly, and a search by number alone could take out the wrong one.
  showInTimeOrder({{2, kind().kind}, {2, static_cast<std::int16_t>(others())}, {1, kind().kind}});
  kind().unload(*control, 2);
  EXPECT_EQ(entriesInUse(), (std::vector<std::tuple<std::int16_t, std::int16_t>>{
                                {2, others()}, {1, own()}}));

  // This entry is now the last one, so nothing has to move up behind it.
  kind().unload(*control, 1);
  EXPECT_EQ(entriesInUse(),
            (std::vector<std::tuple<std::int16_t, std::int16_t>>{{2, others()}}));
}

TEST_P(TimeListUnloadTest, AnItemWithoutAnEntryLeavesTheListAlone) {
  // Slot 2 is loaded but has no entry, so neither the entry of slot 1 nor the count may change.
  showInTimeOrder({{1, kind().kind}});
  kind().unload(*control, 2);
  EXPECT_EQ(entriesInUse(), (std::vector<std::tuple<std::int16_t, std::int16_t>>{{1, own()}}));
}

TEST_P(TimeListUnloadTest, InAnyOtherOrderTheListIsUntouched) {
  // Every value other than the one for time order behaves alike, including 7.
  for (const std::int32_t order : {1, 7}) {
    showInTimeOrder({{2, kind().kind}, {1, kind().kind}});
    state().SpriteOrder = order;
    kind().unload(*control, 2);
    EXPECT_EQ(entriesInUse(), (std::vector<std::tuple<std::int16_t, std::int16_t>>{
                                  {2, own()}, {1, own()}}))
        << "order " << order;
    // Loads the slot again, since the next pass has to unload it once more.
    fill(2);
  }
}

// Deriving from SlotTablesTest brings its helpers but neither its tests nor its parameters, so
// this suite has to be instantiated by itself.
INSTANTIATE_TEST_SUITE_P(Kinds, TimeListUnloadTest, ::testing::ValuesIn(bothKinds()), kindName);

}  // namespace
}  // namespace pixmura::testing
