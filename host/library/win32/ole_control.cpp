#include "host/library/win32/ole_control.hpp"

#include "host/model/form.hpp"
#include "host/model/library_link.hpp"
#include "host/library/win32/com_apartment.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/com/com_errors.hpp"
#include "platform/hosting/com/com_hosted_control.hpp"
#include "pixmura/platform/raster/screen.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/hosting/com/himetric.hpp"

namespace pixmura::host::windows {

namespace {

using platform::ComRef;
using platform::RuntimeError;
using platform::checkComResult;

std::shared_ptr<platform::ComHostedControl> createdControl(std::string_view progId) {
  enterApartment();
  return platform::createComObject(progId);
}

// The control's own size, in pixels, placed at the form's top-left corner.
RECT placeOf(IOleObject& control) {
  SIZEL extent{};
  if (FAILED(control.GetExtent(DVASPECT_CONTENT, &extent))) return RECT{0, 0, 0, 0};
  const auto pixels = [](LONG himetric, float twipsPerPixel) {
    return static_cast<LONG>(platform::twipsOfHimetric(himetric) / twipsPerPixel + 0.5f);
  };
  return RECT{0, 0, pixels(extent.cx, platform::Screen::TwipsPerPixelX()),
              pixels(extent.cy, platform::Screen::TwipsPerPixelY())};
}

HDC deviceContextOf(const platform::Surface& surface) {
  return reinterpret_cast<HDC>(static_cast<INT_PTR>(platform::valueOf(surface.hDC())));
}

}  // namespace

OleControl::OleControl(std::string_view progId)
    : hosted_(createdControl(progId)),
      control_(ComRef<IOleObject>::share(hosted_->oleObject())),
      object_(hosted_->object()) {}

OleControl::~OleControl() {
  if (site_) site_->setControl(nullptr);
  if (active_ && inPlace_) inPlace_->InPlaceDeactivate();
  control_->Close(OLECLOSE_NOSAVE);
  control_->SetClientSite(nullptr);
}

void OleControl::setSite(std::shared_ptr<platform::ControlSite> site) {
  site_ = ComRef<ClientSite>::adopt(new ClientSite(std::move(site)));
  inPlace_ = control_.query<IOleInPlaceObject>(__uuidof(IOleInPlaceObject));
  site_->setControl(inPlace_.get());
  checkComResult(control_->SetClientSite(site_.get()));
}

void OleControl::InitProperties() {
  hosted_->InitProperties();
  activate();
}

void OleControl::ReadProperties(platform::PropertyBag& bag) {
  hosted_->ReadProperties(bag);
  activate();
}

void OleControl::WriteProperties(platform::PropertyBag& bag) { hosted_->WriteProperties(bag); }

void OleControl::activate() {
  HWND window = site_ ? site_->formWindow() : nullptr;
  if (!window) return;
  site_->setPlace(ownPlace());
  checkComResult(
      control_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, window, &site_->place()));
  active_ = true;
}

void OleControl::drawFace(HDC target, const RECT& bounds) const {
  const auto view = control_.query<IViewObject>(__uuidof(IViewObject));
  if (!view) platform::raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
  const RECTL drawn{bounds.left, bounds.top, bounds.right, bounds.bottom};
  checkComResult(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, target, &drawn,
                             nullptr, nullptr, 0));
}

void OleControl::Paint() {
  if (const auto form = site_ ? site_->form() : nullptr)
    drawFace(deviceContextOf(form->surface()), site_->place());
}

RECT OleControl::ownPlace() const {
  // The control takes its size when it paints its face: one that has not
  // painted yet draws once, off the form, to tell it.
  const RECT place = placeOf(*control_.get());
  if (!IsRectEmpty(&place)) return place;
  platform::Surface scratch(1, 1);
  drawFace(deviceContextOf(scratch), RECT{0, 0, 1, 1});
  return placeOf(*control_.get());
}

platform::PictureRef OleControl::facePicture() const {
  const RECT place = ownPlace();
  platform::Surface face(place.right - place.left, place.bottom - place.top);
  drawFace(deviceContextOf(face), RECT{0, 0, face.pixelWidth(), face.pixelHeight()});
  return platform::imageOf(face);
}

std::uint32_t OleControl::connectEvents(platform::ObjectRef sink) {
  return hosted_->connectEvents(std::move(sink));
}

void OleControl::disconnectEvents(std::uint32_t cookie) { hosted_->disconnectEvents(cookie); }

}  // namespace pixmura::host::windows

namespace pixmura::host {

std::shared_ptr<platform::HostedControl> newControl(std::string_view progId) {
  return std::make_shared<windows::OleControl>(progId);
}

}  // namespace pixmura::host
