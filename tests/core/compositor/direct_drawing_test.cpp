// Stamping a slot's picture on the drawing target once, untracked.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/state/error_convention.hpp"
#include "tests/core/store/control_under_test.hpp"
#include "tests/support/automation_expect.hpp"

namespace pixmura::testing {
namespace {

// Draws loaded bitmaps and sprites straight onto a small form and compares the resulting pixels
// with grids written out by hand or worked out by a plain pixel model. Each test loads slots with
// the Transfer calls, draws, and then reads the form back; snapshots of the control's state and a
// count of device context reads show what else a draw touched. The clipping tests run the same two
// pictures at many positions against the model. The error tests draw numbers that are not loaded,
// or draw without a usable target, and check which failure is reported first.
constexpr std::int32_t kNoSuchItem = 1001;
constexpr std::int32_t kObjectDoesntSupport = 438;
constexpr std::int32_t kObjectNotSet = 91;

// A target with a different colour in every pixel.
const PixelGrid kBackground{{O, P, Y, M}, {C, W, K, R}, {G, B, O, P}};

class DirectDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { form->paint(kBackground); }
  ControlState& state() { return control->state(); }

  // Must stay declared before form: members are built in declaration order, and placeOnForm needs
  // the finished control.
  std::unique_ptr<PixmuraControl> control = newControl();
  // The 4 by 3 size matches kBackground, so the expected grids cover the whole form.
  std::shared_ptr<TestForm> form = placeOnForm(*control, 4, 3);
};

TEST_F(DirectDrawingTest, BitmapReplacesItsRectangle) {
  control->TransferBitmap(3, pictureOf(PixelGrid{{R, G}, {B, C}}));
  // The picture's B lands on a pixel that is already B, so only three of the four pixels visibly
  // change.
  control->DrawBitmap(3, 1, 1);
  EXPECT_EQ(form->pixels(), (PixelGrid{{O, P, Y, M}, {C, R, G, R}, {G, B, C, P}}));
}

TEST_F(DirectDrawingTest, SpriteAndsTheMaskThenXorsThePicture) {
  // Black mask: the picture's colour. White mask over black picture: the target.
  // White mask over a colour: the target XOR that colour.
  control->TransferSprite(2, pictureOf(PixelGrid{{R, K, K}, {K, G, B}}),
                          pictureOf(PixelGrid{{K, W, W}, {W, K, W}}));
  // The sprite covers columns 0 to 2 of rows 1 and 2. Its last pixel has a white mask and a blue
  // picture over target O, which gives (O & W) ^ B, hence O ^ B in the expected grid.
  control->DrawSprite(2, 0, 1);
  EXPECT_EQ(form->pixels(), (PixelGrid{{O, P, Y, M}, {R, W, K, R}, {G, G, O ^ B, P}}));
}

TEST_F(DirectDrawingTest, SpriteWithAWhiteMaskAndABlackPictureLeavesTheTarget) {
  // The sprite is as large as the form, so every target pixel goes through (target & W) ^ K, which
  // gives the target back.
  control->TransferSprite(0, pictureOf(PixelGrid::filled(4, 3, K)),
                          pictureOf(PixelGrid::filled(4, 3, W)));
  control->DrawSprite(0, 0, 0);
  EXPECT_EQ(form->pixels(), kBackground);
}

TEST_F(DirectDrawingTest, DrawingTwiceLeavesTwoCopiesAndRecordsNothing) {
  control->TransferBitmap(3, pictureOf(PixelGrid{{R}}));
  control->TransferSprite(4, pictureOf(PixelGrid{{G}}), pictureOf(PixelGrid{{K}}));
  // Taken after the transfers, so that only the four draws can make a difference to the state or
  // to the read count.
  const StateSnapshot before = snapshotOf(state());
  const int hdcReadsBefore = form->hdcReads();

  control->DrawBitmap(3, 0, 0);
  control->DrawBitmap(3, 3, 2);
  control->DrawSprite(4, 1, 0);
  control->DrawSprite(4, 2, 2);

  EXPECT_TRUE(snapshotOf(state()) == before);
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, G, Y, M}, {C, W, K, R}, {G, B, G, R}}));
  // Each draw reads the device context once, so four draws add four reads.
  EXPECT_EQ(form->hdcReads() - hdcReadsBefore, 4);
}

TEST_F(DirectDrawingTest, TheCopyStaysWhenTheSlotIsUnloaded) {
  control->TransferBitmap(1, pictureOf(PixelGrid{{R, G}}));
  control->TransferSprite(1, pictureOf(PixelGrid{{B}}), pictureOf(PixelGrid{{K}}));
  control->DrawBitmap(1, 0, 0);
  control->DrawSprite(1, 3, 0);
  // Unloading frees the slot but puts no background back, because a direct draw is not tracked as
  // a shown item.
  control->UnloadBitmap(1);
  control->UnloadSprite(1);
  EXPECT_EQ(form->pixels(), (PixelGrid{{R, G, Y, B}, {C, W, K, R}, {G, B, O, P}}));
}

// What a picture does to one target pixel, for checking clipping anywhere.
struct Stamp {
  PixelGrid picture;
  PixelGrid mask;  // empty for a bitmap
  // Works out one pixel on its own, as the expected value for a draw. An empty mask means a plain
  // copy; otherwise the mask is ANDed in before the XOR, so target O under mask W and colour B
  // gives O ^ B. The col and row count within the picture and must lie inside it.
  ColorRef onto(ColorRef target, std::int32_t col, std::int32_t row) const {
    const ColorRef colour = picture.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (mask.rows.empty()) return colour;
    return (target & mask.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]) ^ colour;
  }
};

// Builds the expected grid for a draw at x, y. The target is taken by value, so kBackground itself
// stays as it is for the next comparison.
PixelGrid stamped(PixelGrid target, const Stamp& stamp, std::int64_t x, std::int64_t y) {
  for (std::int64_t row = 0; row < stamp.picture.height(); ++row)
    for (std::int64_t col = 0; col < stamp.picture.width(); ++col) {
      // Summed in 64 bits because the places include kMax, where adding a column of 1 would
      // overflow 32 bits.
      const std::int64_t tx = x + col, ty = y + row;
      // Pixels off the target are skipped one by one, which also makes the narrowing casts below
      // lossless. At -1, -1 the 3 by 2 picture keeps only columns 1 and 2 of its row 1, which land
      // at 0, 0 and 1, 0.
      if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
      ColorRef& pixel = target.at(static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty));
      pixel = stamp.onto(pixel, static_cast<std::int32_t>(col), static_cast<std::int32_t>(row));
    }
  return target;
}

struct Place {
  std::string name;
  std::int32_t x;
  std::int32_t y;
};

class ClippedDrawingTest : public DirectDrawingTest, public ::testing::WithParamInterface<Place> {};

TEST_P(ClippedDrawingTest, OnlyThePartOnTheTargetIsDrawn) {
  const Stamp bitmap{PixelGrid{{R, G, B}, {C, M, Y}}, {}};
  // The sprite mixes three cases: black mask under a colour (R, M), white mask under black, and
  // white mask under a colour (B, G), so clipping is checked for each.
  const Stamp sprite{PixelGrid{{R, K, B}, {K, M, G}}, PixelGrid{{K, W, W}, {W, K, W}}};
  control->TransferBitmap(7, pictureOf(bitmap.picture));
  control->TransferSprite(7, pictureOf(sprite.picture), pictureOf(sprite.mask));
  const auto [name, x, y] = GetParam();

  control->DrawBitmap(7, x, y);
  EXPECT_EQ(form->pixels(), stamped(kBackground, bitmap, x, y)) << "bitmap";

  // The bitmap is still on the form, so the background is painted again before the sprite is
  // compared against a clean kBackground.
  form->paint(kBackground);
  control->DrawSprite(7, x, y);
  EXPECT_EQ(form->pixels(), stamped(kBackground, sprite, x, y)) << "sprite";
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The "JustOff" places sit exactly one step outside: at x = -3 the three columns are -3 to -1, and
// x = 4 is the form's width. Cut to 16 bits, 65537 would become 1 and -65536 would become 0, both
// on the form.
INSTANTIATE_TEST_SUITE_P(
    Places, ClippedDrawingTest,
    ::testing::Values(Place{"Inside", 1, 1}, Place{"TopLeft", -1, -1}, Place{"Top", 0, -1},
                      Place{"TopRight", 2, -1}, Place{"Right", 3, 0}, Place{"BottomRight", 2, 2},
                      Place{"Bottom", 1, 2}, Place{"BottomLeft", -2, 1}, Place{"Left", -1, 0},
                      Place{"JustOffTheLeft", -3, 0}, Place{"JustOffTheRight", 4, 0},
                      Place{"JustOffTheTop", 0, -2}, Place{"JustOffTheBottom", 0, 3},
                      // A position cut to 16 bits would land on the target.
                      Place{"Beyond16BitsRight", 65536 + 1, 1},
                      Place{"Beyond16BitsLeft", -65536, 0}, Place{"FarAway", 100000, -100000},
                      Place{"LowestCorner", kMin, kMin}, Place{"HighestCorner", kMax, kMax},
                      Place{"LowestX", kMin, 0}, Place{"HighestY", 0, kMax}),
    [](const ::testing::TestParamInfo<Place>& info) { return info.param.name; });

// The description is the full expected text. A number that is not negative has a space before it
// and a negative one has its minus sign there instead, so 5 gives "Nr. 5" and -1 gives "Nr.-1".
struct MissingItem {
  std::string kind;  // "Bitmap" or "Sprite"
  std::int16_t number;
  std::string description;
};

// GoogleTest finds these by argument-dependent lookup when it prints a parameter, so they must
// stay in the same namespace as the types.
void PrintTo(const MissingItem& item, std::ostream* os) { *os << item.kind << ' ' << item.number; }
void PrintTo(const Place& place, std::ostream* os) { *os << place.x << ", " << place.y; }

class MissingItemTest : public DirectDrawingTest,
                        public ::testing::WithParamInterface<MissingItem> {
 protected:
  // Through the late-bound interface, as a host sees it.
  void draw(std::int16_t number) {
    // The kind completes the method name, giving DrawBitmap or DrawSprite. Position 0, 0 lies on
    // the form, so a draw made by mistake would show in the pixels.
    callLateBound(*control, "Draw" + GetParam().kind,
                  {platform::Variant::Integer(number), platform::Variant::Long(0),
                   platform::Variant::Long(0)});
  }
};

TEST_P(MissingItemTest, RaisesItsNumberAndDrawsNothing) {
  // The kind holds another number, and the number itself was loaded once.
  const bool bitmap = GetParam().kind == "Bitmap";
  const std::int16_t number = GetParam().number;
  // Loads one red pixel of the kind under test; the sprite's black mask makes it opaque.
  const auto fill = [&](std::int16_t n) {
    if (bitmap)
      control->TransferBitmap(n, pictureOf(PixelGrid{{R}}));
    else
      control->TransferSprite(n, pictureOf(PixelGrid{{R}}), pictureOf(PixelGrid{{K}}));
  };
  fill(1);
  // Negative numbers are not loaded first; for them only slot 1 is filled.
  if (number >= 0) {
    fill(number);
    if (bitmap)
      control->UnloadBitmap(number);
    else
      control->UnloadSprite(number);
  }
  // Taken after the loading and unloading, so the comparison covers the failed draw alone.
  const StateSnapshot before = snapshotOf(state());

  EXPECT_TRUE(raises([&] { draw(GetParam().number); },
                     {kNoSuchItem, GetParam().description, helpFilePath(), 40}));

  EXPECT_EQ(form->pixels(), kBackground);
  EXPECT_TRUE(snapshotOf(state()) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, MissingItemTest,
    ::testing::Values(MissingItem{"Bitmap", 5, "Bitmap Nr. 5 doesn't exist!"},
                      MissingItem{"Bitmap", 0, "Bitmap Nr. 0 doesn't exist!"},
                      MissingItem{"Bitmap", -1, "Bitmap Nr.-1 doesn't exist!"},
                      MissingItem{"Bitmap", 32767, "Bitmap Nr. 32767 doesn't exist!"},
                      MissingItem{"Sprite", 5, "Sprite Nr. 5 doesn't exist!"},
                      MissingItem{"Sprite", 0, "Sprite Nr. 0 doesn't exist!"},
                      MissingItem{"Sprite", -1, "Sprite Nr.-1 doesn't exist!"},
                      MissingItem{"Sprite", -32768, "Sprite Nr.-32768 doesn't exist!"}),
    [](const ::testing::TestParamInfo<MissingItem>& info) {
      // GoogleTest names may not contain a minus sign, so it is spelled out. The number is widened
      // before it is negated, since 32768 does not fit in 16 bits; -32768 gives
      // "SpriteMinus32768".
      return info.param.kind + (info.param.number < 0 ? "Minus" : "") +
             std::to_string(info.param.number < 0 ? -static_cast<std::int32_t>(info.param.number)
                                                  : info.param.number);
    });

// A bitmap reads the device context before its check, a sprite after.
TEST_F(DirectDrawingTest, BitmapReportsAMissingDeviceContextFirstAndSpriteItsNumber) {
  // Fills number 1 of both kinds and leaves number 2 missing, so a call can fail on its number, on
  // its target or on both.
  const auto loadBoth = [](PixmuraControl& c) {
    c.TransferSprite(1, pictureOf(PixelGrid{{R}}), pictureOf(PixelGrid{{K}}));
    c.TransferBitmap(1, pictureOf(PixelGrid{{R}}));
  };
  const ExpectedError noSprite2{kNoSuchItem, "Sprite Nr. 2 doesn't exist!", helpFilePath(), 40};

  loadBoth(*control);
  form->loseDeviceContext();
  const ExpectedError noHdc{kObjectDoesntSupport, "Object doesn't support this property or method"};
  // Number 2 is missing as well, yet the error is the device context's, the same as for the loaded
  // number 1 below.
  EXPECT_TRUE(raises([&] { control->DrawBitmap(2, 0, 0); }, noHdc));
  EXPECT_TRUE(raises([&] { control->DrawBitmap(1, 0, 0); }, noHdc));
  EXPECT_TRUE(raises([&] { control->DrawSprite(2, 0, 0); }, noSprite2));
  // Sprite 1 exists, so it passes the number check and only then fails on the device context.
  EXPECT_TRUE(raises([&] { control->DrawSprite(1, 0, 0); }, noHdc));

  // A new instance has no drawing target until it is given one.
  const auto unplaced = newControl();
  // Loading works without a drawing target; only the draws below need one.
  loadBoth(*unplaced);
  const ExpectedError noTarget{kObjectNotSet, "Object variable or With block variable not set"};
  EXPECT_TRUE(raises([&] { unplaced->DrawBitmap(2, 0, 0); }, noTarget));
  EXPECT_TRUE(raises([&] { unplaced->DrawSprite(2, 0, 0); }, noSprite2));
  EXPECT_TRUE(raises([&] { unplaced->DrawSprite(1, 0, 0); }, noTarget));
}

TEST_F(DirectDrawingTest, SpriteThatDoesNotExistReadsNoDeviceContext) {
  const int before = form->hdcReads();
  EXPECT_TRUE(raises([&] { control->DrawSprite(3, 0, 0); },
                     {kNoSuchItem, "Sprite Nr. 3 doesn't exist!"}));
  EXPECT_EQ(form->hdcReads() - before, 0);
  EXPECT_TRUE(raises([&] { control->DrawBitmap(3, 0, 0); },
                     {kNoSuchItem, "Bitmap Nr. 3 doesn't exist!"}));
  // Counted from the same starting value, so the single read belongs to DrawBitmap, which reads
  // the context even though its number is missing.
  EXPECT_EQ(form->hdcReads() - before, 1);
}

}  // namespace
}  // namespace pixmura::testing
