// A control driven through a sequence of calls decoded from the input: loads of
// tiny pictures from files and from picture objects, shows, moves, removes,
// draws, refreshes, unloads while shown, order changes, new drawing targets,
// late-bound calls with values of any type, conversions whose message pump
// calls back into the control, and the control destroyed with items shown.
// Nothing may leave a call but an AutomationError; AddressSanitizer reports any
// touch of a destroyed surface.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "core/control/pixmura_control.hpp"
#include "core/control/pixmura_dispatch.hpp"
#include "fuzz/only_automation_errors.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/hosting/dispatch_object.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/pictures/posix/picture_content.hpp"

namespace pixmura::fuzzing {
namespace {

using platform::Variant;

// A form whose "hDC" is its own surface's, and which can lose it.
class Form final : public platform::DispatchObject {
 public:
  explicit Form(std::int32_t width, std::int32_t height) : surface_(width, height, 0x808080) {
    addMember("hDC", 1, platform::InvokeKind::PropertyGet, [this](std::span<Variant>) {
      // The flag is read at each get, so a form can lose its device context while the control
      // already draws on it; the getter then raises instead of handing out a handle.
      if (lost_) platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
      return Variant::Long(platform::valueOf(surface_.hDC()));
    });
  }
  platform::Surface& surface() { return surface_; }
  void loseDeviceContext(bool lost) { lost_ = lost; }

 private:
  platform::Surface surface_;
  bool lost_ = false;
};

constexpr std::array<std::uint32_t, 6> kColours{0x0000FF, 0x00FF00, 0xFF0000,
                                               0xFFFFFF, 0x000000, 0x00FFFF};

// Colours run through the palette from the seed on and wrap at its end: seed 4 at 3 by 1 takes
// entries 4, 5 and 0.
platform::PictureRef tinyPicture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  std::vector<platform::PixelWord> pixels;
  for (std::int32_t i = 0; i < width * height; ++i)
    pixels.push_back(platform::pixelWordOf(kColours[(seed + static_cast<std::uint32_t>(i)) % kColours.size()]));
  return platform::makePicture(width, height, std::move(pixels));
}

// Files written once per process: pictures with masks beside them, and names
// that name nothing.
struct PictureFiles {
  std::filesystem::path folder;
  std::vector<std::string> names;

  PictureFiles() {
    // The process id keeps fuzzing processes that run side by side from writing over each other's
    // pictures.
    folder = std::filesystem::temp_directory_path() / ("pixmura-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (std::int32_t i = 0; i < 4; ++i) {
      platform::Surface picture;
      picture.assign(tinyPicture(1 + i, 2 + (i % 2), static_cast<std::uint32_t>(i)));
      const std::string name = (folder / ("p" + std::to_string(i) + ".bmp")).string();
      platform::SavePicture(picture, name);
      // Only p0 and p2 get a mask here, so p1 and p3 start without one and a sprite load that
      // derives the mask name can miss.
      if (i % 2 == 0) platform::SavePicture(picture, (folder / ("p" + std::to_string(i) + ".msk")).string());
      names.push_back(name);
    }
    names.push_back((folder / "missing.bmp").string());
    names.push_back(folder.string());
    names.push_back("");
  }
};

// The first call writes the files; later calls, from later inputs too, get the same object, so
// references to its names stay valid.
const PictureFiles& pictureFiles() {
  static const PictureFiles files;
  return files;
}

class Session;

// The container: its message pump runs one call of the session, as a host
// that handles an event meanwhile.
class Site final : public platform::ControlSite {
 public:
  explicit Site(Session& session) : session_(session) {}
  platform::ObjectRef Parent() override;
  void PropertyChanged(std::string_view) override {}
  void resizeControl(float, float) override {}
  void DoEvents() override;

 private:
  Session& session_;
};

// Owns the control and its forms and plays the input as a list of calls. A nested call from the
// message pump reads on in the same input, so it uses up bytes that the outer steps would have
// read.
class Session {
 public:
  explicit Session(FuzzedDataProvider& input) : input_(input) { newControl(); }
  // This body runs before the members are destroyed, so the control ends, perhaps with items still
  // shown, while both forms are alive.
  ~Session() { endControl(); }

  // Each call has its own guard: a refused one ends just that step, and the next works on whatever
  // state it left. The loop ends because choosing a call takes at least one byte.
  void run() {
    while (input_.remaining_bytes() > 0) allowingAutomationErrors([&] { oneCall(); });
  }

  platform::ObjectRef parent() { return forms_[0]; }
  // Runs within a control call, by way of Site::DoEvents. The flag limits nesting to one level,
  // and the guard inside keeps a nested AutomationError from unwinding through the outer call or
  // skipping the reset of the flag.
  void pumpMessages() {
    if (pumping_ || input_.remaining_bytes() == 0) return;
    pumping_ = true;
    allowingAutomationErrors([&] { oneCall(); });
    pumping_ = false;
  }

 private:
  // Mostly the few numbers a scene uses; any number now and then, which makes
  // every table as long as it can be and each call slower.
  std::int16_t number() {
    // Fifteen draws in sixteen stay in -1..5, so loads, shows and unloads often meet on the same
    // slot.
    if (input_.ConsumeIntegralInRange<int>(0, 15) != 0)
      return input_.ConsumeIntegralInRange<std::int16_t>(-1, 5);
    return input_.ConsumeIntegral<std::int16_t>();
  }
  std::int32_t position() {
    // Half of the draws lie near the edges of the small forms: at -4 a picture 4 wide is just off
    // the left edge, at -2 it is cut. The rest can reach the limits of 32-bit arithmetic.
    if (input_.ConsumeBool()) return input_.ConsumeIntegralInRange<std::int32_t>(-4, 12);
    return input_.ConsumeIntegral<std::int32_t>();
  }
  platform::PictureRef picture() {
    // One draw decides two things: 0 gives no picture, 1 to 4 is the width.
    const auto kind = input_.ConsumeIntegralInRange<int>(0, 4);
    if (kind == 0) return nullptr;
    return tinyPicture(kind, input_.ConsumeIntegralInRange<std::int32_t>(1, 3),
                       input_.ConsumeIntegral<std::uint8_t>());
  }
  const std::string& fileName() {
    const auto& names = pictureFiles().names;
    return names[input_.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)];
  }
  platform::ObjectRef target() {
    switch (input_.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: return forms_[0];
      case 1: return forms_[1];
      case 2: return std::make_shared<platform::DispatchObject>();  // no "hDC"
      default: return nullptr;
    }
  }
  Variant anyValue() {
    switch (input_.ConsumeIntegralInRange<int>(0, 9)) {
      case 0: return Variant();
      case 1: return Variant::Null();
      case 2: return Variant::Missing();
      case 3: return Variant::Integer(number());
      case 4: return Variant::Long(position());
      case 5: return Variant::Double(input_.ConsumeFloatingPoint<double>());
      case 6: return Variant::String(input_.ConsumeRandomLengthString(24));
      case 7: return Variant::Boolean(input_.ConsumeBool());
      case 8: return Variant::Object(target());
      default: return Variant::Picture(picture());
    }
  }

  void lateBoundCall() {
    // The control's DISPIDs lie in 0x60030002..0x60030019 and 0x68030000..1.
    const bool property = input_.ConsumeBool();
    // Each range runs one past the last DISPID, to 0x68030002 and 0x6003001A, so unknown members
    // are tried too.
    const platform::DispId id =
        property ? 0x68030000 + input_.ConsumeIntegralInRange<int>(0, 2)
                 : 0x60030002 + input_.ConsumeIntegralInRange<int>(0, 0x18);
    // Kind and argument count are drawn without regard to the id, so a call can fit the member or
    // miss it in either.
    const auto kind = static_cast<platform::InvokeKind>(input_.ConsumeIntegralInRange<int>(0, 2));
    std::vector<Variant> args(input_.ConsumeIntegralInRange<std::size_t>(0, 5));
    for (Variant& arg : args) arg = anyValue();
    invokePixmura(*control_, id, kind, args);
  }

  void convert() {
    std::int32_t colour = input_.ConsumeBool() ? kDefaultTransperentRGB : input_.ConsumeIntegral<std::int32_t>();
    const std::string target = (pictureFiles().folder / "converted.bmp").string();
    control_->ConvertToSprite(fileName(), input_.ConsumeBool() ? target : fileName(), colour,
                              input_.ConsumeBool());
  }

  void oneCall() {
    // Repeated labels are weights: ShowBitmap has four of the 28 values, ShowSprite two,
    // late-bound calls three. Renumbering the cases changes what saved inputs do.
    switch (input_.ConsumeIntegralInRange<int>(0, 27)) {
      case 0: control_->LoadBitmap(number(), fileName()); break;
      case 1: control_->LoadSprite(number(), fileName(), input_.ConsumeBool() ? "" : fileName()); break;
      case 2: control_->TransferBitmap(number(), picture()); break;
      case 3: control_->TransferSprite(number(), picture(), picture()); break;
      case 4:
      case 5: control_->ShowBitmap(number(), position(), position()); break;
      case 6:
      case 7: control_->ShowSprite(number(), position(), position()); break;
      case 8: control_->RemoveBitmap(number()); break;
      case 9: control_->RemoveSprite(number()); break;
      case 10: control_->UnloadBitmap(number()); break;
      case 11: control_->UnloadSprite(number()); break;
      case 12: control_->DrawBitmap(number(), position(), position()); break;
      case 13: control_->DrawSprite(number(), position(), position()); break;
      case 14: control_->Refresh(); break;
      case 15: control_->SpriteOrder(static_cast<OrderConstants>(
                   input_.ConsumeBool() ? input_.ConsumeIntegralInRange<int>(0, 1)
                                        : input_.ConsumeIntegral<std::int32_t>()));
        break;
      case 16: control_->SetNewObject(target()); break;
      case 17: control_->Enabled(input_.ConsumeBool()); break;
      case 18:
      case 19:
      case 20: lateBoundCall(); break;
      case 21:
        if (input_.ConsumeIntegralInRange<int>(0, 3) == 0) convert();  // writes two files
        break;
      case 22: forms_[input_.ConsumeIntegralInRange<int>(0, 1)]->loseDeviceContext(input_.ConsumeBool()); break;
      case 23:  // the form's memory moves: nothing may keep pointers into it
        // Width or height may be 0, which leaves a form without pixels.
        forms_[input_.ConsumeIntegralInRange<int>(0, 1)]->surface().resize(
            input_.ConsumeIntegralInRange<std::int32_t>(0, 24),
            input_.ConsumeIntegralInRange<std::int32_t>(0, 16), 0x404040);
        break;
      case 24: control_->About(); break;
      case 25:
      case 26: control_->ShowBitmap(number(), position(), position()); break;
      default:
        // A pumped call runs below a method of this very control, which would return into a
        // destroyed object.
        if (pumping_) break;  // not from inside the control's own call
        endControl();
        newControl();
    }
  }

  // The control is stored before SetNewObject can raise: if form 0 has lost its device context and
  // is refused, there is still a control to use and to end.
  void newControl() {
    control_ = std::make_unique<PixmuraControl>();
    control_->SetSite(std::make_shared<Site>(*this));
    control_->UserControl_Initialize();
    control_->UserControl_InitProperties();
    control_->SetNewObject(forms_[0]);
  }
  void endControl() {
    control_->UserControl_Terminate();
    control_.reset();
  }

  FuzzedDataProvider& input_;
  // The sizes differ, so a change of target also changes the area to draw in. Declared before
  // control_, the forms are destroyed after it.
  std::array<std::shared_ptr<Form>, 2> forms_{std::make_shared<Form>(24, 16),
                                              std::make_shared<Form>(8, 8)};
  std::unique_ptr<PixmuraControl> control_;
  bool pumping_ = false;
};

platform::ObjectRef Site::Parent() { return session_.parent(); }
void Site::DoEvents() { session_.pumpMessages(); }

}  // namespace
}  // namespace pixmura::fuzzing

// The session refers to the provider, which points into data, so the provider is declared first
// and destroyed last. Each input starts with new forms and a new control, while the picture files
// stay on disk between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  pixmura::fuzzing::Session session(input);
  session.run();
  return 0;
}
