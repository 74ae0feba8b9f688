/*
 * Carries out the control's public members by handing the one ControlState in Parts to the
 * compositor, store and conversion code, and handles the lifecycle calls of a container. A Pixmura
 * made directly sets its own starting values, while a PixmuraControl starts blank and gets them
 * from UserControl_Initialize and then UserControl_InitProperties or UserControl_ReadProperties.
 * The site may be null throughout, so each use of it is guarded. Progress events pump messages, so
 * a member can be entered again while a conversion is still running.
 */
#include "core/control/pixmura_control.hpp"

#include <array>
#include <initializer_list>

#include "core/about/about_box.hpp"
#include "core/compositor/compositor.hpp"
#include "core/state/control_face.hpp"
#include "core/state/error_convention.hpp"
#include "core/convert/sprite_converter.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/raster/twips.hpp"
#include "platform/automation/interface_boundary.hpp"
#include "core/store/mask_file_name.hpp"
#include "core/store/slot_store.hpp"

namespace pixmura {

// Creates Parts and nothing more, so that PixmuraControl can leave the starting values to its
// lifecycle handlers.
Pixmura::Pixmura(Uninitialised) : parts_(std::make_unique<Parts>()) {}

Pixmura::Pixmura() : Pixmura(Uninitialised{}) {
  // What a container does with a new instance.
  parts_->state.BitmapMax = -1;
  // A maximum of -1 means there are no slots at all, not even number 0: a loop from 0 up to it
  // never runs.
  parts_->state.SpriteMax = -1;
  parts_->state.SpriteOrder = ocOrderByTime;
}

// Defaulted here because Parts is a complete type in this place, which a std::unique_ptr needs in
// order to delete it.
Pixmura::~Pixmura() = default;

PixmuraControl::PixmuraControl() : Pixmura(Uninitialised{}) {}

// Only stores the site. The object behind it is fetched in UserControl_ReadProperties, so the site
// has to be set before that call or binding raises UnsuitableTarget.
void PixmuraControl::SetSite(std::shared_ptr<platform::ControlSite> site) {
  parts_->site = std::move(site);
}

void PixmuraControl::UserControl_Initialize() {
  state().BitmapMax = -1;
  state().SpriteMax = -1;
}

void PixmuraControl::UserControl_InitProperties() { state().SpriteOrder = ocOrderByTime; }

void PixmuraControl::UserControl_ReadProperties(platform::PropertyBag& bag) {
  platform::atInterface([&] {
    // The defaults here have to equal those in UserControl_WriteProperties. A bag may leave out a
    // value that equals its default, and such a value comes back only through the default given
    // here.
    state().SpriteOrder = bag.ReadProperty("SpriteOrder", platform::Variant::Long(0)).toLong();
    parts_->enabled = bag.ReadProperty("Enabled", platform::Variant::Boolean(true)).toBoolean();
    // Binding comes last, so the order and the enabled state are already read when it raises.
    bindToContainer();
  });
}

void PixmuraControl::UserControl_WriteProperties(platform::PropertyBag& bag) {
  platform::atInterface([&] {
    bag.WriteProperty("Enabled", platform::Variant::Boolean(parts_->enabled),
                      platform::Variant::Boolean(true));
    bag.WriteProperty("SpriteOrder", platform::Variant::Long(state().SpriteOrder),
                      platform::Variant::Long(0));
  });
}

void PixmuraControl::UserControl_Paint() {
  platform::atInterface([&] {
    if (!parts_->site) return;
    // Every paint puts the control back to its fixed face size, whatever size it was given. Width
    // and height are converted separately because twips per pixel can differ between the two
    // directions.
    parts_->site->resizeControl(platform::twipsOfPixelsX(kFaceSize),
                                platform::twipsOfPixelsY(kFaceSize));
  });
}

namespace {

// Numbers 1..max that have no surface in a set are skipped, so nothing raises.
void destroyNumberedSurfaces(std::int16_t max, std::initializer_list<platform::SurfaceSet*> sets) {
  // The counter is wider than max on purpose: with a max of 32767 a 16-bit counter could never
  // pass it and the loop would not end.
  for (std::int32_t i = 1; i <= max; ++i)
    for (platform::SurfaceSet* set : sets) {
      const auto number = static_cast<std::int16_t>(i);
      if (set->exists(number)) set->destroy(number);
    }
}

}  // namespace

// A bitmap number has a surface in up to two sets and a sprite number in up to three. Number 0 is
// not touched here.
void PixmuraControl::UserControl_Terminate() {
  ControlState& s = state();
  destroyNumberedSurfaces(s.BitmapMax, {&s.BmpPics, &s.BmpBuff});
  destroyNumberedSurfaces(s.SpriteMax, {&s.Pics, &s.Masks, &s.Buff});
}

void PixmuraControl::bindToContainer() {
  // A container that gives no object is one that cannot give one.
  platform::ObjectRef container;
  try {
    if (parts_->site) container = parts_->site->Parent();
  } catch (const platform::AutomationError&) {
    container = nullptr;
  }
  // A missing site, a null parent and a Parent call that raises all arrive here as the same error.
  // DrawingTarget is assigned only afterwards, so a failure leaves the earlier target in place.
  if (!container)
    raiseControlError(ControlError::UnsuitableTarget,
                      "The object the PixmuraControl is placed on doesn't support it!");
  state().DrawingTarget = std::move(container);
}

platform::PictureRef PixmuraControl::FacePicture() const { return controlFacePicture(); }

// Does nothing while the control has no site, so properties can be set before it is placed.
void Pixmura::reportChange(const char* propertyName) {
  if (parts_->site) parts_->site->PropertyChanged(propertyName);
}

// The sinks run first, then the container handles its waiting messages. Either may call back into
// this control before the conversion goes on, so a caller must not count on the state being
// unchanged after this returns.
void Pixmura::raiseProgress(std::uint8_t pct) {
  std::array<platform::Variant, 1> args{platform::Variant::Byte(pct)};
  parts_->progressEvents.fire(kProgressDispId, args);
  if (parts_->site) parts_->site->DoEvents();
}

void Pixmura::Refresh() {
  platform::atInterface([&] { compositor::Refresh(parts_->state); });
}

void Pixmura::LoadBitmap(std::int16_t BitmapNumber, const std::string& BitmapFilename) {
  platform::atInterface([&] { store::LoadBitmap(parts_->state, BitmapNumber, BitmapFilename); });
}

void Pixmura::LoadSprite(std::int16_t SpriteNumber, const std::string& SpriteFilename,
                         const std::string& MaskFilename) {
  platform::atInterface(
      [&] { store::LoadSprite(parts_->state, SpriteNumber, SpriteFilename, MaskFilename); });
}

void Pixmura::ConvertToSprite(const std::string& BitmapFilename,
                              const std::string& SpriteFilename, std::int32_t& TransperentRGB,
                              bool UseFirstColor) {
  platform::atInterface([&] {
    // A conversion started from the message pump of a running one gets a work
    // surface of its own, so neither sees the other's pixels.
    std::unique_ptr<platform::Surface> ownSurface;
    // The outermost conversion finds the count at 0 and uses the shared surface. One started from
    // its Progress event finds 1 and makes its own. The test has to come before Running raises the
    // count, or even the first would see 1.
    platform::Surface* work = &parts_->state.Convert;
    if (parts_->conversionsRunning > 0) {
      ownSurface = std::make_unique<platform::Surface>();
      work = ownSurface.get();
    }
    // Lowers the count again also when the conversion raises. Otherwise it would stay above 0 and
    // every later conversion would allocate a surface of its own.
    struct Running {
      int& count;
      explicit Running(int& c) : count(++c) {}
      ~Running() { --count; }
    } running(parts_->conversionsRunning);
    const convert::ConversionFiles files{BitmapFilename, SpriteFilename,
                                         store::MaskFileNameFor(SpriteFilename)};
    // The colour reaches the caller's variable before a Progress handler may read it.
    std::int32_t published = TransperentRGB;
    convert::ConvertToSprite(*work, files, TransperentRGB, UseFirstColor, [&](std::uint8_t pct) {
      // Stores the colour only when it differs from what the caller last saw. If it goes from 0 to
      // 255 before the first report, that report stores 255 and the following ones store nothing
      // until it changes again.
      if (TransperentRGB != published && parts_->site) {
        published = TransperentRGB;
        parts_->site->ArgumentStored("TransperentRGB", platform::Variant::Long(published));
      }
      raiseProgress(pct);
    });
  });
}

void Pixmura::ShowBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) {
  platform::atInterface([&] { compositor::ShowBitmap(parts_->state, *this, BitmapNumber, x, y); });
}

// The control goes along with its state because, in number order and while RedrawingSprites is
// off, overlapping sprites are lifted through self.RemoveSprite, which leads back into this class.
void Pixmura::ShowSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) {
  platform::atInterface([&] { compositor::ShowSprite(parts_->state, *this, SpriteNumber, x, y); });
}

void Pixmura::RemoveBitmap(std::int16_t BitmapNumber) {
  platform::atInterface([&] { compositor::RemoveBitmap(parts_->state, BitmapNumber); });
}

void Pixmura::RemoveSprite(std::int16_t SpriteNumber) {
  platform::atInterface([&] { compositor::RemoveSprite(parts_->state, SpriteNumber); });
}

void Pixmura::UnloadBitmap(std::int16_t BitmapNumber) {
  platform::atInterface([&] { store::UnloadBitmap(parts_->state, BitmapNumber); });
}

void Pixmura::UnloadSprite(std::int16_t SpriteNumber) {
  platform::atInterface([&] { store::UnloadSprite(parts_->state, SpriteNumber); });
}

void Pixmura::DrawBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) {
  platform::atInterface([&] { compositor::DrawBitmap(parts_->state, BitmapNumber, x, y); });
}

void Pixmura::DrawSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) {
  platform::atInterface([&] { compositor::DrawSprite(parts_->state, SpriteNumber, x, y); });
}

bool Pixmura::Enabled() const { return parts_->enabled; }

void Pixmura::Enabled(bool value) {
  platform::atInterface([&] {
    parts_->enabled = value;
    // Reported after the new value is stored, so a container that reads the property back at once
    // gets the new one.
    reportChange("Enabled");
  });
}

namespace {

// Looks from number 0 up to max and raises at the first slot still shown. The second bound keeps
// the index inside the vector when it holds fewer entries than max + 1, and a max of -1 checks
// nothing.
void refuseWhileShown(const std::vector<Flag>& shown, std::int16_t max, const char* description) {
  for (std::int32_t i = 0; i <= max && i < static_cast<std::int32_t>(shown.size()); ++i)
    if (shown[static_cast<std::size_t>(i)] != kFlagFalse)
      raiseControlError(ControlError::StillShown, description);
}

}  // namespace

// All the checks come before the assignment, so a refused call leaves the old target in use.
// Bitmaps are checked first: if both kinds are still shown, the error speaks of bitmaps.
void Pixmura::SetNewObject(const platform::ObjectRef& NewObject) {
  platform::atInterface([&] {
    refuseWhileShown(parts_->state.BitmapShown, parts_->state.BitmapMax,
                     "There is still bitmaps shown on the old object!");
    refuseWhileShown(parts_->state.SpriteShown, parts_->state.SpriteMax,
                     "There is still sprites shown on the old object!");
    try {
      // Only tries whether hDC can be read and drops the value. An automation error from the
      // attempt, whatever its number, becomes UnsuitableTarget.
      platform::getProperty(NewObject, "hDC");
    } catch (const platform::AutomationError&) {
      raiseControlError(ControlError::UnsuitableTarget,
                        "The object specified doesn't support this control!");
    }
    parts_->state.DrawingTarget = NewObject;
  });
}

void Pixmura::About() {
  platform::atInterface([&] { about::About(); });
}

OrderConstants Pixmura::SpriteOrder() const {
  // The state holds the order as a plain number, and one read from a property bag is not checked,
  // so the result need not be a named constant. ShowSprite treats everything but ocOrderByNumber
  // as time order.
  return static_cast<OrderConstants>(parts_->state.SpriteOrder);
}

void Pixmura::SpriteOrder(OrderConstants value) {
  platform::atInterface([&] {
    parts_->state.SpriteOrder = value;
    reportChange("SpriteOrder");
  });
}

void Pixmura::TransferBitmap(std::int16_t BitmapNumber, const platform::PictureRef& Bitmap) {
  platform::atInterface([&] { store::TransferBitmap(parts_->state, BitmapNumber, Bitmap); });
}

void Pixmura::TransferSprite(std::int16_t SpriteNumber, const platform::PictureRef& Sprite,
                             const platform::PictureRef& Mask) {
  platform::atInterface([&] { store::TransferSprite(parts_->state, SpriteNumber, Sprite, Mask); });
}

}  // namespace pixmura
