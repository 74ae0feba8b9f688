// Every public entry, with each of its allocations failing in turn: what leaves
// is an AutomationError, 7 "Out of memory" where the failing allocation was the
// cause, and the control stays usable.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/control/pixmura_control.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/hosting/posix/registry_file.hpp"
#include "platform/hosting/posix/text_property_bag.hpp"
#include "tests/support/allocation_count.hpp"
#include "tests/support/pixel_grid.hpp"
#include "tests/support/pixmura_dispatch.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/test_form.hpp"

namespace pixmura::testing {
namespace {

using platform::Variant;

// A control on a form with two bitmaps and two sprites loaded, one of each
// shown, and picture files to load.
struct Scene {
  // Members are built in the order they are declared: dir must come before the paths made from it,
  // and control before lateBound, which is built over it. Destruction runs the other way, so
  // lateBound goes before the control.
  TempDir dir;
  std::shared_ptr<TestForm> form = TestForm::make(8, 6, W);
  std::shared_ptr<TestForm> otherForm = TestForm::make(4, 4, K);
  PixmuraControl control;
  // Every argument made before the call, so that only the call's own
  // allocations fail.
  std::string bitmapFile = dir.file("tile.bmp");
  std::string spriteFile = dir.file("sprite.bmp");
  std::string savedFile = dir.file("saved.bmp");
  std::filesystem::path registryFile = dir.path() / "registry";
  platform::PictureRef picture = pictureOf(PixelGrid{{C}});
  platform::PictureRef mask = pictureOf(PixelGrid{{K}});
  platform::ObjectRef lateBound = std::make_shared<PixmuraDispatch>(control);
  // The numbers come as a string, a double and a long, so the late-bound call also has to convert
  // its arguments.
  std::vector<Variant> showArguments{Variant::String("1"), Variant::Double(3), Variant::Long(2)};
  platform::TextPropertyBag savedBag = platform::TextPropertyBag::parse("SpriteOrder = 1&\nEnabled = False\n");
  platform::TextPropertyBag emptyBag;
  platform::RegistryFile registry = platform::RegistryFile::parse("A = b\r\nC = d\r\n");

  // Runs before a failure is armed, so nothing allocated here counts. The form's surface is saved
  // first to give the loading entries a real file.
  Scene() {
    platform::SavePicture(form->surface(), bitmapFile);
    control.UserControl_Initialize();
    control.UserControl_InitProperties();
    control.SetNewObject(form);
    control.SpriteOrder(ocOrderByNumber);
    // Number 2 of each kind is shown below and number 1 stays hidden, which gives the remove and
    // unload entries a shown item and the show and draw entries a loaded one.
    for (std::int16_t n : {1, 2}) {
      control.TransferBitmap(n, pictureOf(PixelGrid{{R, G}}));
      control.TransferSprite(n, pictureOf(PixelGrid{{B}, {Y}}), pictureOf(PixelGrid{{K}, {W}}));
    }
    control.ShowBitmap(2, 1, 1);
    control.ShowSprite(2, 2, 2);
  }
  ~Scene() { control.UserControl_Terminate(); }
};

// One call under test; the name becomes the suffix of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct Entry {
  std::string name;
  std::function<void(Scene&)> call;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Entry& entry, std::ostream* os) { *os << entry.name; }

// Each call gets a fresh scene and takes its larger arguments from there. Slots 3 and 4 are empty
// in the scene, so the loads and transfers into them fill a new slot.
std::vector<Entry> publicEntries() {
  return {
      {"Refresh", [](Scene& s) { s.control.Refresh(); }},
      {"LoadBitmap", [](Scene& s) { s.control.LoadBitmap(3, s.bitmapFile); }},
      {"LoadSprite", [](Scene& s) { s.control.LoadSprite(3, s.bitmapFile, s.bitmapFile); }},
      {"ConvertToSprite",
       [](Scene& s) {
         std::int32_t colour = 0xFFFFFF;
         s.control.ConvertToSprite(s.bitmapFile, s.spriteFile, colour, false);
       }},
      {"ShowBitmap", [](Scene& s) { s.control.ShowBitmap(1, 1, 0); }},  // lifts and restacks
      {"ShowSprite", [](Scene& s) { s.control.ShowSprite(1, 2, 1); }},
      {"RemoveBitmap", [](Scene& s) { s.control.RemoveBitmap(2); }},
      {"RemoveSprite", [](Scene& s) { s.control.RemoveSprite(2); }},
      {"UnloadBitmap", [](Scene& s) { s.control.UnloadBitmap(2); }},
      {"UnloadSprite", [](Scene& s) { s.control.UnloadSprite(2); }},
      {"DrawBitmap", [](Scene& s) { s.control.DrawBitmap(1, 0, 0); }},
      {"DrawSprite", [](Scene& s) { s.control.DrawSprite(1, 0, 0); }},
      {"Enabled", [](Scene& s) { s.control.Enabled(false); }},
      {"SetNewObject",
       [](Scene& s) {
         // SetNewObject refuses while something is shown on the old object, so both shown items go
         // first; their allocations are counted along with its own.
         s.control.RemoveBitmap(2);
         s.control.RemoveSprite(2);
         s.control.SetNewObject(s.otherForm);
       }},
      {"SpriteOrder", [](Scene& s) { s.control.SpriteOrder(ocOrderByTime); }},
      {"TransferBitmap", [](Scene& s) { s.control.TransferBitmap(4, s.picture); }},
      {"TransferSprite", [](Scene& s) { s.control.TransferSprite(4, s.picture, s.mask); }},
      {"LateBound",
       [](Scene& s) {
         platform::invokeByName(s.lateBound, "showbitmap", platform::InvokeKind::Method,
                                s.showArguments);
       }},
      {"ReadProperties", [](Scene& s) { s.control.UserControl_ReadProperties(s.savedBag); }},
      {"WriteProperties", [](Scene& s) { s.control.UserControl_WriteProperties(s.emptyBag); }},
      {"LoadPicture", [](Scene& s) { platform::LoadPicture(s.bitmapFile); }},
      {"SavePicture", [](Scene& s) { platform::SavePicture(s.form->surface(), s.savedFile); }},
      {"imageOf", [](Scene& s) { platform::imageOf(s.form->surface()); }},
      {"TextPropertyBag", [](Scene&) { platform::TextPropertyBag::parse("A = \"text\"\r\nB = 2#\r\n"); }},
      {"RegistryFile",
       [](Scene& s) {
         s.registry.save(s.registryFile);
         platform::RegistryFile::load(s.registryFile);
       }},
  };
}

class AllocationFailure : public ::testing::TestWithParam<Entry> {};

// Round n makes the n-th allocation of the call fail, until a round ends with the failure still
// pending. A call with three allocations fails in rounds 1 to 3 and runs through in round 4.
TEST_P(AllocationFailure, LeavesAsOutOfMemoryAndTheControlStaysUsable) {
  int outOfMemory = 0;
  long n = 1;
  for (;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    // A new scene each round, because a call that failed halfway, or succeeded, has changed the
    // old one.
    Scene scene;
    // Whether the call ended before its n-th allocation, read before anything
    // here allocates.
    bool ranThrough = false;
    // The pending state is read before it is cleared, since failAllocation(0) ends the arming that
    // it reports on.
    const auto disarm = [&] {
      ranThrough = allocationFailurePending();
      failAllocation(0);
    };
    // Armed last, after the trace text and the scene are made, so that counting starts with the
    // call itself.
    failAllocation(n);
    try {
      GetParam().call(scene);
      disarm();
    } catch (const platform::AutomationError& e) {
      // Disarmed before the checks, whose own strings and messages could otherwise meet the
      // failure.
      disarm();
      // A failure may end a step that reports its own error (no device context).
      if (e.Number() == 7) {
        EXPECT_EQ(e.Description(), "Out of memory");
        ++outOfMemory;
      }
    } catch (...) {
      disarm();
      ADD_FAILURE() << "something other than an AutomationError left the call";
    }
    // Outside the try block and with no failure armed: an exception from either call fails the
    // test, which is how a control left unusable shows up.
    scene.control.Refresh();
    scene.control.ShowBitmap(1, 0, 0);
    // Tested only here, so the round that ran through has its control checked as well.
    if (ranThrough) break;
  }
  if (n > 1) {  // some entries allocate nothing
    // Here n - 1 rounds had a failing allocation, and at least one of them must have surfaced as
    // error 7. With n at 1 the call allocated nothing and there is nothing to ask.
    EXPECT_GT(outOfMemory, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(PublicEntries, AllocationFailure, ::testing::ValuesIn(publicEntries()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pixmura::testing
