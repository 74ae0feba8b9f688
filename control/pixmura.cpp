/*
 * Puts the control's members in front of one ControlState, which the store, compositor and convert
 * functions work on. The host drives the life cycle: Initialize marks the tables empty,
 * InitProperties or ReadProperties sets the properties, and Terminate destroys the surfaces.
 * Drawing goes to state_->DrawingTarget, taken from the site's container when properties are read
 * or replaced through SetNewObject. SetSite must therefore come before ReadProperties, which
 * raises without a container; resizing, change reports and event pumping are merely skipped when
 * there is no site.
 */
#include "pixmura/control/pixmura.hpp"

#include <array>
#include <initializer_list>

#include "about/about_box.hpp"
#include "compositor/compositor.hpp"
#include "control/shared/control_face.hpp"
#include "control/shared/error_convention.hpp"
#include "convert/sprite_converter.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "store/mask_file_name.hpp"
#include "store/slot_store.hpp"

namespace pixmura {

Pixmura::Pixmura() : state_(std::make_unique<ControlState>()) {}

Pixmura::~Pixmura() = default;

void Pixmura::SetSite(std::shared_ptr<platform::ControlSite> site) { site_ = std::move(site); }

// A maximum of -1 means an empty table: the loops in UserControl_Terminate and SetNewObject that
// run up to it then do nothing.
void Pixmura::UserControl_Initialize() {
  state_->BitmapMax = -1;
  state_->SpriteMax = -1;
}

void Pixmura::UserControl_InitProperties() { state_->SpriteOrder = ocOrderByTime; }

// Binding comes last, so when the container is refused the two properties have already taken their
// stored values.
void Pixmura::UserControl_ReadProperties(platform::PropertyBag& bag) {
  state_->SpriteOrder = bag.ReadProperty("SpriteOrder", platform::Variant::Long(0)).toLong();
  enabled_ = bag.ReadProperty("Enabled", platform::Variant::Boolean(true)).toBoolean();
  bindToContainer();
}

// The defaults passed here must match those in UserControl_ReadProperties: a property bag may
// leave out a value equal to its default, and reading then supplies the other one.
void Pixmura::UserControl_WriteProperties(platform::PropertyBag& bag) {
  bag.WriteProperty("Enabled", platform::Variant::Boolean(enabled_),
                    platform::Variant::Boolean(true));
  bag.WriteProperty("SpriteOrder", platform::Variant::Long(state_->SpriteOrder),
                    platform::Variant::Long(0));
}

// Painting just holds the control at its fixed face size, converted from pixels to twips
// separately for each axis since the two factors can differ.
void Pixmura::UserControl_Paint() {
  if (!site_) return;
  site_->resizeControl(static_cast<float>(kFaceSize) * platform::Screen::TwipsPerPixelX(),
                       static_cast<float>(kFaceSize) * platform::Screen::TwipsPerPixelY());
}

namespace {

// Numbers 1..max that have no surface in a set are skipped, so nothing raises.
void destroyNumberedSurfaces(std::int16_t max, std::initializer_list<platform::SurfaceSet*> sets) {
  // The counter is wider than the 16-bit maximum; at a maximum of 32767 a 16-bit counter could
  // never pass the end. With -1 or 0 the loop does not run.
  for (std::int32_t i = 1; i <= max; ++i)
    for (platform::SurfaceSet* set : sets) {
      const auto number = static_cast<std::int16_t>(i);
      if (set->exists(number)) set->destroy(number);
    }
}

}  // namespace

// Bitmaps have two surface sets and sprites three, the extra one holding masks. Flags and slots
// are left as they are.
void Pixmura::UserControl_Terminate() {
  ControlState& s = *state_;
  destroyNumberedSurfaces(s.BitmapMax, {&s.BmpPics, &s.BmpBuff});
  destroyNumberedSurfaces(s.SpriteMax, {&s.Pics, &s.Masks, &s.Buff});
}

// The old target stays in place unless a container was obtained. Having no site, getting an
// automation error and getting an empty object all end in the same message; other exceptions pass
// through.
void Pixmura::bindToContainer() {
  // A container that gives no object is one that cannot give one.
  platform::ObjectRef container;
  try {
    if (site_) container = site_->Parent();
  } catch (const platform::AutomationError&) {
    container = nullptr;
  }
  if (!container)
    raiseControlError(ControlError::UnsuitableTarget,
                      "The object the PixmuraControl is placed on doesn't support it!");
  state_->DrawingTarget = std::move(container);
}

platform::PictureRef Pixmura::FacePicture() const { return controlFacePicture(); }

void Pixmura::reportChange(const char* propertyName) {
  if (site_) site_->PropertyChanged(propertyName);
}

// DoEvents lets the host handle waiting messages, so a handler may call back into this control
// before it returns, even to start another conversion. ConvertToSprite is written with that in
// mind.
void Pixmura::raiseProgress(std::uint8_t pct) {
  std::array<platform::Variant, 1> args{platform::Variant::Byte(pct)};
  progressEvents_.fire(kProgressDispId, args);
  if (site_) site_->DoEvents();
}

void Pixmura::Refresh() { compositor::Refresh(*state_); }

void Pixmura::LoadBitmap(std::int16_t BitmapNumber, const std::string& BitmapFilename) {
  store::LoadBitmap(*state_, BitmapNumber, BitmapFilename);
}

void Pixmura::LoadSprite(std::int16_t SpriteNumber, const std::string& SpriteFilename,
                         const std::string& MaskFilename) {
  store::LoadSprite(*state_, SpriteNumber, SpriteFilename, MaskFilename);
}

void Pixmura::ConvertToSprite(const std::string& BitmapFilename,
                              const std::string& SpriteFilename, std::int32_t& TransperentRGB,
                              bool UseFirstColor) {
  // A conversion started from the message pump of a running one gets a work
  // surface of its own, so neither sees the other's pixels.
  std::unique_ptr<platform::Surface> ownSurface;
  platform::Surface* work = &state_->Convert;
  // The count is tested before Running raises it: the outermost conversion sees 0 and takes the
  // shared surface, while one nested inside it sees 1 and gets its own. Swapping the two steps
  // would deny the shared surface to both.
  if (conversionsRunning_ > 0) {
    ownSurface = std::make_unique<platform::Surface>();
    work = ownSurface.get();
  }
  // The destructor lowers the count on every way out, so a conversion that raises does not leave
  // later ones believing that it still runs.
  struct Running {
    int& count;
    explicit Running(int& c) : count(++c) {}
    ~Running() { --count; }
  } running(conversionsRunning_);
  const convert::ConversionFiles files{BitmapFilename, SpriteFilename,
                                       store::MaskFileNameFor(SpriteFilename)};
  // TransperentRGB is passed on by reference, so the caller sees what the conversion leaves in it.
  convert::ConvertToSprite(*work, files, TransperentRGB, UseFirstColor,
                           [this](std::uint8_t pct) { raiseProgress(pct); });
}

void Pixmura::ShowBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) {
  compositor::ShowBitmap(*state_, *this, BitmapNumber, x, y);
}

void Pixmura::ShowSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) {
  compositor::ShowSprite(*state_, *this, SpriteNumber, x, y);
}

void Pixmura::RemoveBitmap(std::int16_t BitmapNumber) {
  compositor::RemoveBitmap(*state_, BitmapNumber);
}

void Pixmura::RemoveSprite(std::int16_t SpriteNumber) {
  compositor::RemoveSprite(*state_, SpriteNumber);
}

void Pixmura::UnloadBitmap(std::int16_t BitmapNumber) {
  store::UnloadBitmap(*state_, BitmapNumber);
}

void Pixmura::UnloadSprite(std::int16_t SpriteNumber) {
  store::UnloadSprite(*state_, SpriteNumber);
}

void Pixmura::DrawBitmap(std::int16_t BitmapNumber, std::int32_t x, std::int32_t y) {
  compositor::DrawBitmap(*state_, BitmapNumber, x, y);
}

void Pixmura::DrawSprite(std::int16_t SpriteNumber, std::int32_t x, std::int32_t y) {
  compositor::DrawSprite(*state_, SpriteNumber, x, y);
}

bool Pixmura::Enabled() const { return enabled_; }

// The change is reported even when the new value equals the old one.
void Pixmura::Enabled(bool value) {
  enabled_ = value;
  reportChange("Enabled");
}

namespace {

// Stops at the first shown item. The table size bounds the loop as well as max, so a maximum
// beyond the flags reads nothing outside them.
void refuseWhileShown(const std::vector<Flag>& shown, std::int16_t max, const char* description) {
  for (std::int32_t i = 0; i <= max && i < static_cast<std::int32_t>(shown.size()); ++i)
    if (shown[static_cast<std::size_t>(i)] != kFlagFalse)
      raiseControlError(ControlError::StillShown, description);
}

}  // namespace

// Shown items have their saved background from the old object, and removing them after a switch
// would copy it onto the new one. Bitmaps are checked first, so their message wins when both kinds
// are shown.
void Pixmura::SetNewObject(const platform::ObjectRef& NewObject) {
  refuseWhileShown(state_->BitmapShown, state_->BitmapMax,
                   "There is still bitmaps shown on the old object!");
  refuseWhileShown(state_->SpriteShown, state_->SpriteMax,
                   "There is still sprites shown on the old object!");
  try {
    // The value is dropped; the read just proves that the object answers to hDC. The target is
    // replaced after this, so a refused object leaves the old one in use.
    platform::getProperty(NewObject, "hDC");
  } catch (const platform::AutomationError&) {
    raiseControlError(ControlError::UnsuitableTarget,
                      "The object specified doesn't support this control!");
  }
  state_->DrawingTarget = NewObject;
}

void Pixmura::About() { about::About(); }

OrderConstants Pixmura::SpriteOrder() const {
  return static_cast<OrderConstants>(state_->SpriteOrder);
}

// Nothing is redrawn here; the compositor's Refresh reads the new order when it next runs. The
// value is stored unchecked, and Refresh treats anything but ocOrderByNumber as order by time.
void Pixmura::SpriteOrder(OrderConstants value) {
  state_->SpriteOrder = value;
  reportChange("SpriteOrder");
}

void Pixmura::TransferBitmap(std::int16_t BitmapNumber, const platform::PictureRef& Bitmap) {
  store::TransferBitmap(*state_, BitmapNumber, Bitmap);
}

void Pixmura::TransferSprite(std::int16_t SpriteNumber, const platform::PictureRef& Sprite,
                             const platform::PictureRef& Mask) {
  store::TransferSprite(*state_, SpriteNumber, Sprite, Mask);
}

}  // namespace pixmura
