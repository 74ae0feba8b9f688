// Loading slots from picture files: the files read for each surface, the mask file
// name, and what an unreadable file leaves behind.
#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/core/store/control_under_test.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/temp_dir.hpp"
#include "platform/pictures/posix/picture_codecs.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::testing {
namespace {

// Goes through a picture object because saveBmp takes the pixels of one, not a PixelGrid.
void savePicture(const PixelGrid& grid, const std::string& path) {
  platform::saveBmp(pixelsOf(*pictureOf(grid)), path);
}

class SlotFilesTest : public ::testing::Test {
 protected:
  ControlState& state() { return control->state(); }
  static PixelGrid surfacePixels(const SurfaceRef& ref) { return gridOf(ref.get()->pixels()); }

  TempDir dir;
  std::unique_ptr<PixmuraControl> control = newControl();
};

TEST_F(SlotFilesTest, BitmapFileFillsThePictureAndTheBackground) {
  const PixelGrid picture{{R, G, B}, {C, M, Y}};
  savePicture(picture, dir.file("ship.bmp"));

  control->LoadBitmap(6, dir.file("ship.bmp"));

  const BitmapSlot& slot = state().BitmapSlots[6];
  EXPECT_EQ(surfacePixels(slot.Picture), picture);
  EXPECT_EQ(surfacePixels(slot.Background), picture);
  EXPECT_EQ(slot.Width, 3);
  EXPECT_EQ(slot.Height, 2);
  // A load does not show the item, so the slot has a size but no position yet.
  EXPECT_EQ(slot.X, NotShown);
  EXPECT_NE(state().BitmapLoaded[6], 0);
}

TEST_F(SlotFilesTest, SpriteMaskFileIsNamedAfterTheSpriteFileUnlessGiven) {
  // The two masks are mirror images, so the pixels found in the slot tell which file was read.
  const PixelGrid picture{{R, K}}, derivedMask{{K, W}}, namedMask{{W, K}};
  // The folder name has a dot too, yet only the extension of the file may change: the mask is read
  // from "gfx.old/ship.msk".
  std::filesystem::create_directory(dir.path() / "gfx.old");
  const std::string sprite = dir.file("gfx.old/ship.bmp");
  savePicture(picture, sprite);
  savePicture(derivedMask, dir.file("gfx.old/ship.msk"));
  savePicture(namedMask, dir.file("m.bmp"));

  control->LoadSprite(5, sprite);
  EXPECT_EQ(surfacePixels(state().SpriteSlots[5].Mask), derivedMask);
  EXPECT_EQ(surfacePixels(state().SpriteSlots[5].Picture), picture);
  EXPECT_EQ(surfacePixels(state().SpriteSlots[5].Background), picture);

  control->LoadSprite(5, sprite, dir.file("m.bmp"));
  EXPECT_EQ(surfacePixels(state().SpriteSlots[5].Mask), namedMask);

  // An empty mask name counts as none given. The slot held the named mask until now, so finding
  // the derived one proves that the file was read again.
  control->LoadSprite(5, sprite, "");
  EXPECT_EQ(surfacePixels(state().SpriteSlots[5].Mask), derivedMask);
}

TEST_F(SlotFilesTest, SpriteSizeComesFromThePictureAlone) {
  // The picture is 3 x 1 and the mask 1 x 2, so neither side of the expected size could have come
  // from the mask.
  savePicture(PixelGrid{{R, G, B}}, dir.file("wide.bmp"));
  savePicture(PixelGrid{{K}, {K}}, dir.file("tall.bmp"));
  control->LoadSprite(1, dir.file("wide.bmp"), dir.file("tall.bmp"));
  EXPECT_EQ(state().SpriteSlots[1].Width, 3);
  EXPECT_EQ(state().SpriteSlots[1].Height, 1);
}

// An unreadable file of each sort, for each kind and each surface that reads one.
struct Unreadable {
  // Also selects the file: bad() compares it with "Missing", and every other name gets the text
  // file. It becomes part of the test name as well.
  std::string name;
  std::int32_t number;
  std::string description;
};

struct FailedLoad {
  std::string name;
  SlotKindUnderTest kind;
  // Loads slot n with `bad` where the case puts it and `good` elsewhere.
  std::function<void(PixmuraControl&, std::int16_t, const std::string& good, const std::string& bad)> load;
};

// gtest finds these overloads through the namespace of the types and prints the name in its
// messages; without them it would dump the bytes of the object.
void PrintTo(const FailedLoad& load, std::ostream* os) { *os << load.name; }
void PrintTo(const Unreadable& file, std::ostream* os) { *os << file.name; }

std::vector<FailedLoad> failedLoads() {
  return {
      {"BitmapFile", bitmapKind(),
       [](PixmuraControl& c, std::int16_t n, const std::string&, const std::string& bad) {
         // A bitmap reads one file, so there is no place for the good one.
         c.LoadBitmap(n, bad);
       }},
      {"SpriteFile", spriteKind(),
       [](PixmuraControl& c, std::int16_t n, const std::string& good, const std::string& bad) {
         // The mask is named here, so no name is derived from the bad file and the picture is the
         // only thing that can fail.
         c.LoadSprite(n, bad, good);
       }},
      {"MaskFile", spriteKind(),
       [](PixmuraControl& c, std::int16_t n, const std::string& good, const std::string& bad) {
         c.LoadSprite(n, good, bad);
       }},
  };
}

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base. The parameter pairs a way of loading with a sort of bad file.
class FailedLoadTest : public SlotFilesTest,
                       public ::testing::WithParamInterface<std::tuple<FailedLoad, Unreadable>> {
 protected:
  void SetUp() override {
    savePicture(kGood, good);
    std::ofstream(notAPicture) << "this is no picture";
  }
  const FailedLoad& load() const { return std::get<0>(GetParam()); }
  const SlotKindUnderTest& kind() const { return load().kind; }
  const Unreadable& unreadable() const { return std::get<1>(GetParam()); }
  // Nothing writes none.bmp, so its path leads nowhere, while text.bmp exists but holds plain
  // text.
  std::string bad() const { return unreadable().name == "Missing" ? dir.file("none.bmp") : notAPicture; }
  void failToLoad(std::int16_t n) {
    EXPECT_TRUE(raises([&] { load().load(*control, n, good, bad()); },
                       {unreadable().number, unreadable().description}));
  }

  const PixelGrid kGood{{R, G}, {B, C}};
  // The base class, and dir with it, is constructed before these members, so the paths can be
  // built here. The files themselves are written in SetUp.
  const std::string good = dir.file("good.bmp");
  const std::string notAPicture = dir.file("text.bmp");
};

TEST_P(FailedLoadTest, AnUnloadedSlotStaysUnloadedAndTheNextLoadOfItWorks) {
  // Gives the tables a highest number of 2, so that the failing load of slot 9 has to enlarge
  // them.
  kind().transfer(*control, 2, pictureOf(PixelGrid{{Y}}));

  failToLoad(9);

  EXPECT_FALSE(kind().isLoaded(state(), 9));
  // The tables grow before the file is read and are not cut back on failure. With the other kind
  // empty, the time list runs from 0 to 9 + -1 + 1, which makes 10 entries.
  EXPECT_EQ(kind().maxOf(state()), 9);
  EXPECT_EQ(kind().slots(state()).size(), 10u);
  EXPECT_EQ(state().DisplayList.size(), 10u);
  // The surfaces made for it are gone again; the record's references find nothing.
  EXPECT_EQ(kind().surfacesOf(state(), 9), kind().all(false));
  EXPECT_EQ(kind().picture(state(), 9), nullptr);

  load().load(*control, 9, good, good);
  EXPECT_TRUE(kind().isLoaded(state(), 9));
  EXPECT_EQ(kind().surfacesOf(state(), 9), kind().all(true));
  EXPECT_EQ(gridOf(kind().picture(state(), 9)->pixels()), kGood);
  EXPECT_EQ(kind().slots(state())[9].Width, 2);

  kind().unload(*control, 9);
  // Unloading the highest slot lowers the maximum by one, to 8, and not down to slot 2, the next
  // one loaded.
  EXPECT_EQ(kind().maxOf(state()), 8);
}

// Surface 0 of each set exists from the start and was not made by the load, so a failure must not
// remove it as it does for slot 9.
TEST_P(FailedLoadTest, SlotZeroKeepsItsSurfaces) {
  failToLoad(0);
  EXPECT_FALSE(kind().isLoaded(state(), 0));
  EXPECT_EQ(kind().surfacesOf(state(), 0), kind().all(true));
  load().load(*control, 0, good, good);
  EXPECT_EQ(gridOf(kind().picture(state(), 0)->pixels()), kGood);
}

TEST_P(FailedLoadTest, ALoadedSlotStaysLoadedWithItsSurfacesSizeAndPosition) {
  // At 3 x 1 this differs from the good picture of 2 x 2. In the MaskFile case the picture can be
  // read and only the mask fails, yet the old size must stand.
  kind().transfer(*control, 3, pictureOf(PixelGrid{{Y, Y, Y}}));
  std::vector<const platform::Surface*> surfaces;
  for (auto set : kind().sets) surfaces.push_back((state().*set).find(3));
  const SlotView before = kind().slots(state())[3];

  failToLoad(3);

  EXPECT_TRUE(kind().isLoaded(state(), 3));
  EXPECT_EQ(kind().slots(state())[3], before);
  // Compares addresses: the slot must keep the same surface objects, not get new ones. Their
  // pixels are not checked here.
  for (std::size_t i = 0; i < kind().sets.size(); ++i)
    EXPECT_EQ((state().*kind().sets[i]).find(3), surfaces[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedLoadTest,
    ::testing::Combine(::testing::ValuesIn(failedLoads()),
                       ::testing::Values(Unreadable{"Missing", 53, "File not found"},
                                         Unreadable{"NotAPicture", 481, "Invalid picture"})),
    [](const auto& info) {
      // Joins the two names, as in "MaskFileMissing". gtest requires the result to be unique and
      // made of letters and digits.
      return std::get<0>(info.param).name + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace pixmura::testing
