// ConvertToSprite as a host calls it on the control: the mask named from the
// sprite file, Progress to the connected sinks with the pump after each event, a
// conversion started from the pump, and the result loaded back as a sprite.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/pixmura_control.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_form.hpp"
#include "platform/pictures/portable/picture_codecs.hpp"
#include "platform/pictures/portable/picture_content.hpp"

namespace pixmura::testing {
namespace {

namespace fs = std::filesystem;

void writePicture(const PixelGrid& grid, const std::string& path) {
  platform::saveBmp(pixelsOf(*pictureOf(grid)), path);
}

PixelGrid readPicture(const std::string& path) {
  return gridOf(pixelsOf(*platform::LoadPicture(path)));
}

// A sink of Progress: writes each event into the log and runs a reaction.
class ProgressSink final : public platform::Dispatch {
 public:
  // The log is held by reference and shared with the site, so events and pumps appear in one
  // sequence. An exception thrown by the reaction leaves through Invoke to whoever raised the
  // event.
  ProgressSink(std::vector<std::string>& log, std::function<void(int)> reaction = {})
      : log_(log), reaction_(std::move(reaction)) {}

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    if (name == "Progress") return kProgressDispId;
    return std::nullopt;
  }
  platform::Variant Invoke(platform::DispId id, platform::InvokeKind,
                           std::span<platform::Variant> args) override {
    if (id != kProgressDispId || args.size() != 1)
      platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
    const int pct = args[0].toByte();
    log_.push_back(std::to_string(pct));
    args[0] = platform::Variant::Byte(200);  // a value written back has no effect
    // Runs after the event is logged, so whatever a conversion started here logs comes after the
    // event that started it.
    if (reaction_) reaction_(pct);
    return {};
  }

 private:
  std::vector<std::string>& log_;
  std::function<void(int)> reaction_;
};

// Stands in for the host. Only DoEvents does anything: it records the moment at which the control
// lets the host handle its messages.
class PumpSite final : public platform::ControlSite {
 public:
  explicit PumpSite(std::vector<std::string>& log) : log_(log) {}
  platform::ObjectRef Parent() override { return nullptr; }
  void PropertyChanged(std::string_view) override {}
  void resizeControl(float, float) override {}
  void DoEvents() override { log_.push_back("pump"); }

 private:
  std::vector<std::string>& log_;
};

// The site is set for every test, but Progress is heard only after connect(). Tests that look at
// the files alone leave it out.
struct ControlConversion : ::testing::Test {
  TempDir dir;
  PixmuraControl control;
  std::vector<std::string> log;

  ControlConversion() { control.SetSite(std::make_shared<PumpSite>(log)); }
  void connect(std::function<void(int)> reaction = {}) {
    control.ProgressEvents().connect(std::make_shared<ProgressSink>(log, std::move(reaction)));
  }
};

TEST_F(ControlConversion, EveryProgressEventIsFollowedByThePump) {
  writePicture(PixelGrid::filled(10, 4, R), dir.file("ship.bmp"));
  connect();
  control.ConvertToSprite(dir.file("ship.bmp"), dir.file("ship.spr"));
  std::vector<std::string> expected;
  // Two passes over four rows, each with an event at its start and one after each row. The first
  // runs from 0 to 35, so row 1 gives 35 / 4 = 8.75, rounded to 9; the second runs from 35 to 100,
  // so its row 1 gives 35 + 65 / 4 = 51.25, rounded to 51. The end of the first pass and the start
  // of the second both report 35.
  for (const char* pct : {"0", "9", "18", "26", "35", "35", "51", "68", "84", "100"}) {
    expected.emplace_back(pct);
    expected.emplace_back("pump");
  }
  EXPECT_EQ(log, expected);
}

TEST_F(ControlConversion, DefaultsMakeWhiteTransparentAndNameTheMaskFromTheSprite) {
  const PixelGrid picture{{W, R}, {G, W}};
  writePicture(picture, dir.file("ship.bmp"));
  fs::create_directory(dir.path() / "gfx");
  // Only the last extension gives way to .msk, so "ship.old.bmp" keeps its ".old", and a name
  // without an extension just gains one. The sprite itself is written under exactly the name
  // given.
  for (const auto& [sprite, mask] : {std::pair{"gfx/ship.bmp", "gfx/ship.msk"},
                                     std::pair{"gfx/ship", "gfx/ship.msk"},
                                     std::pair{"gfx/ship.old.bmp", "gfx/ship.old.msk"}}) {
    SCOPED_TRACE(sprite);
    control.ConvertToSprite(dir.file("ship.bmp"), dir.file(sprite));
    // A transparent pixel becomes black in the sprite and white in the mask; any other keeps its
    // colour and is black in the mask.
    EXPECT_EQ(readPicture(dir.file(sprite)), (PixelGrid{{K, R}, {G, K}}));
    EXPECT_EQ(readPicture(dir.file(mask)), (PixelGrid{{W, K}, {K, W}}));
  }
  EXPECT_EQ(gridOf(control.state().Convert.pixels()), (PixelGrid{{W, K}, {K, W}}))
      << "the control's work surface keeps the last mask";
}

// Its width is counted in single precision, not 16 bits: a picture wider than
// 32767 pixels converts whole.
TEST_F(ControlConversion, APictureWiderThanSixteenBitsConverts) {
  PixelGrid picture = PixelGrid::filled(40000, 1, R), sprite = picture, mask = PixelGrid::filled(40000, 1, K);
  for (std::int32_t x = 0; x < 40000; x += 3) {
    picture.at(x, 0) = W;
    sprite.at(x, 0) = K;
    mask.at(x, 0) = W;
  }
  // An opaque pixel of another colour close to the right end, far beyond 32767. 39998 is not a
  // multiple of 3, so the loop has not made it white, and a row cut short or wrapped would lose
  // it.
  picture.at(39998, 0) = B;
  sprite.at(39998, 0) = B;
  writePicture(picture, dir.file("wide.bmp"));
  connect();
  control.ConvertToSprite(dir.file("wide.bmp"), dir.file("wide.spr"));
  EXPECT_EQ(readPicture(dir.file("wide.spr")), sprite);
  EXPECT_EQ(readPicture(dir.file("wide.msk")), mask);
  // A single row leaves each pass with only its start and its end: 0 and 35, then 35 and 100.
  EXPECT_EQ(log, (std::vector<std::string>{"0", "pump", "35", "pump", "35", "pump", "100", "pump"}));
}

TEST_F(ControlConversion, UseFirstColorWritesTheColourBackIntoTheCallersVariable) {
  writePicture({{O, W}, {O, G}}, dir.file("ship.bmp"));
  // White is passed in and is also present in the picture, but the flag makes the conversion
  // choose the colour itself. The mask shows that the choice was used: the column of O is white
  // and the W pixel is black like any opaque one.
  std::int32_t transparent = static_cast<std::int32_t>(W);
  control.ConvertToSprite(dir.file("ship.bmp"), dir.file("ship.bmp.spr"), transparent, true);
  EXPECT_EQ(transparent, static_cast<std::int32_t>(O));
  EXPECT_EQ(readPicture(dir.file("ship.bmp.msk")), (PixelGrid{{W, K}, {W, K}}));
}

// The sprite written over its own source (here through a second name) keeps the
// source's mask, not one that hides nothing.
TEST_F(ControlConversion, ASpriteOverItsSourceHasTheSourcesMask) {
  writePicture({{W, R}, {G, W}}, dir.file("ship.bmp"));
  // Writing through the link changes ship.bmp itself, while the mask takes its name from the link.
  // A mask made from the file after the sprite was written would find its white pixels already
  // black and come out black all over.
  fs::create_symlink(dir.file("ship.bmp"), dir.file("alias.bmp"));
  control.ConvertToSprite(dir.file("ship.bmp"), dir.file("alias.bmp"));
  EXPECT_EQ(readPicture(dir.file("ship.bmp")), (PixelGrid{{K, R}, {G, K}}));
  EXPECT_EQ(readPicture(dir.file("alias.msk")), (PixelGrid{{W, K}, {K, W}}));
}

// A conversion started from a Progress handler works on a surface of its own:
// both results are whole and right, and the running one goes on unharmed.
TEST_F(ControlConversion, AConversionStartedFromThePumpGetsItsOwnWorkSurface) {
  const PixelGrid outer{{W, R, W}, {G, W, B}};
  const PixelGrid inner = PixelGrid::filled(5, 4, M).fill(1, 1, 2, 2, Y);
  writePicture(outer, dir.file("outer.bmp"));
  writePicture(inner, dir.file("inner.bmp"));
  int nested = 0;
  connect([&](int) {
    // The counter also counts the events of the nested conversion. Only the second event overall
    // passes this test, so the nested conversion cannot start another one.
    if (nested++ != 1) return;  // once, in the middle of the first pass
    std::int32_t magenta = static_cast<std::int32_t>(M);
    control.ConvertToSprite(dir.file("inner.bmp"), dir.file("inner.spr"), magenta, false);
  });
  control.ConvertToSprite(dir.file("outer.bmp"), dir.file("outer.spr"));

  EXPECT_EQ(readPicture(dir.file("outer.spr")), (PixelGrid{{K, R, K}, {G, K, B}}));
  EXPECT_EQ(readPicture(dir.file("outer.msk")), (PixelGrid{{W, K, W}, {K, W, K}}));
  EXPECT_EQ(readPicture(dir.file("inner.spr")), PixelGrid::filled(5, 4, K).fill(1, 1, 2, 2, Y));
  EXPECT_EQ(readPicture(dir.file("inner.msk")), PixelGrid::filled(5, 4, W).fill(1, 1, 2, 2, K));
  // The nested conversion finished in between, yet the control's own surface still holds the mask
  // of the outer one.
  EXPECT_EQ(gridOf(control.state().Convert.pixels()), (PixelGrid{{W, K, W}, {K, W, K}}));
  // Each conversion raises height + 1 events in each of two passes. The outer picture has 2 rows
  // and the inner 4, so 6 + 10 = 16.
  EXPECT_EQ(nested, 2 * 3 + 2 * 5) << "the outer's events and the nested one's";

  // The control is back to one conversion at a time: the next one uses Convert.
  writePicture({{W}}, dir.file("after.bmp"));
  control.ConvertToSprite(dir.file("after.bmp"), dir.file("after.spr"));
  EXPECT_EQ(gridOf(control.state().Convert.pixels()), (PixelGrid{{W}}));
}

TEST_F(ControlConversion, AFailedNestedConversionLeavesTheRunningOneGoing) {
  writePicture({{W, R}}, dir.file("outer.bmp"));
  bool failed = false;
  connect([&](int pct) {
    // Starts the nested conversion at the outer's first event only. The error is caught inside the
    // handler; if it got out, it would end the outer conversion as well, as the next test shows.
    if (pct != 0 || failed) return;
    std::int32_t white = static_cast<std::int32_t>(W);
    try {
      control.ConvertToSprite(dir.file("missing.bmp"), dir.file("x.spr"), white, false);
    } catch (const platform::AutomationError& e) {
      failed = e.Number() == 53;
    }
  });
  control.ConvertToSprite(dir.file("outer.bmp"), dir.file("outer.spr"));
  EXPECT_TRUE(failed);
  EXPECT_EQ(readPicture(dir.file("outer.msk")), (PixelGrid{{W, K}}));
}

TEST_F(ControlConversion, AnErrorInASinkEndsTheConversion) {
  writePicture({{W, R}}, dir.file("ship.bmp"));
  connect([](int pct) {
    // With one row, 35 is first reported at the end of the first pass, so the error strikes before
    // the second pass and no sprite file is left behind.
    if (pct == 35) platform::raiseRuntimeError(platform::RuntimeError::InvalidProcedureCall);
  });
  EXPECT_TRUE(raises([&] { control.ConvertToSprite(dir.file("ship.bmp"), dir.file("ship.spr")); },
                     {5, "Invalid procedure call or argument"}));
  EXPECT_FALSE(fs::exists(dir.file("ship.spr")));
  writePicture({{R}}, dir.file("one.bmp"));
  // Drops the failing sink. The next picture also has one row and would reach 35 and raise the
  // error again.
  control.ProgressEvents() = platform::EventConnections{};
  control.ConvertToSprite(dir.file("one.bmp"), dir.file("one.spr"));
  EXPECT_EQ(readPicture(dir.file("one.msk")), (PixelGrid{{K}}));
}

// The converted pair drawn by the sprite rule shows the picture with its
// transparent colour let through.
TEST_F(ControlConversion, TheConvertedSpriteLoadsByItsNameAloneAndDrawsTransparently) {
  const PixelGrid picture{{C, R, C, C}, {R, G, B, C}, {C, Y, C, C}};
  writePicture(picture, dir.file("ship.png.bmp"));
  std::int32_t cyan = static_cast<std::int32_t>(C);
  // The source has a different name from the sprite, so it is not overwritten. The mask goes to
  // ship.msk, and LoadSprite below is given only the sprite's name and has to find it from that.
  control.ConvertToSprite(dir.file("ship.png.bmp"), dir.file("ship.bmp"), cyan, false);

  // Alternating colours make a shift by one pixel visible. The form is two pixels wider and higher
  // than the picture, which leaves a border that must stay untouched when the sprite is drawn at
  // (1, 1).
  const PixelGrid backdrop{{O, P, O, P, O, P}, {P, O, P, O, P, O}, {O, P, O, P, O, P},
                           {P, O, P, O, P, O}, {O, P, O, P, O, P}};
  auto form = TestForm::make(6, 5);
  form->paint(backdrop);
  control.state().DrawingTarget = form;
  control.LoadSprite(1, dir.file("ship.bmp"));
  control.DrawSprite(1, 1, 1);

  // Worked out from the source picture, not from the converted files, so mistakes in the sprite
  // and the mask cannot cancel out. The R at (1, 0) is expected at (2, 1), while pixels of colour
  // C keep the backdrop.
  PixelGrid expected = backdrop;
  for (std::int32_t y = 0; y < picture.height(); ++y)
    for (std::int32_t x = 0; x < picture.width(); ++x)
      if (picture.rows[y][x] != C) expected.at(1 + x, 1 + y) = picture.rows[y][x];
  EXPECT_EQ(form->pixels(), expected);
}

}  // namespace
}  // namespace pixmura::testing
