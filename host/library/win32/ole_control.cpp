#include "host/library/win32/ole_control.hpp"

#include "host/model/form.hpp"
#include "host/model/library_link.hpp"
#include "host/library/win32/com_apartment.hpp"
#include "host/window/win32/form_window.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/com/com_errors.hpp"
#include "pixmura/platform/raster/surface.hpp"
#include "pixmura/platform/raster/surface_pictures.hpp"
#include "platform/com/win32/screen_himetric.hpp"

namespace pixmura::host::windows {

namespace {

using platform::RuntimeError;
using platform::checkComResult;

std::shared_ptr<platform::ComHostedControl> createdControl(std::string_view progId) {
  enterApartment();
  return platform::createComObject(progId);
}

// The form the control is placed on, or null when it has gone.
std::shared_ptr<HostForm> formOf(platform::ControlSite& site) {
  try {
    // The Parent does not own its form; the form's own reference does.
    const auto parent = std::dynamic_pointer_cast<HostForm>(site.Parent());
    return parent ? parent->shared_from_this() : nullptr;
  } catch (const platform::AutomationError&) {
    return nullptr;
  }
}

// The form's window, or null when the form has none (or has gone).
HWND formWindowOf(platform::ControlSite& site) {
  const auto placedOn = formOf(site);
  FormWindow* window = placedOn ? FormWindow::of(placedOn) : nullptr;
  return window ? window->handle() : nullptr;
}

// The control's own size, in pixels, placed at the form's top-left corner.
RECT placeOf(IOleObject& control) {
  SIZEL extent{};
  if (FAILED(control.GetExtent(DVASPECT_CONTENT, &extent))) return RECT{0, 0, 0, 0};
  const SIZE pixels = platform::screenPixelsOfHimetric(extent);
  return RECT{0, 0, pixels.cx, pixels.cy};
}

HDC deviceContextOf(const platform::Surface& surface) {
  return reinterpret_cast<HDC>(static_cast<INT_PTR>(platform::valueOf(surface.hDC())));
}

}  // namespace

OleControl::OleControl(std::string_view progId)
    : hosted_(createdControl(progId)),
      control_(platform::ComRef<IOleObject>::share(hosted_->oleObject())),
      object_(hosted_->object()) {}

void OleControl::setSite(std::shared_ptr<platform::ControlSite> site) {
  site_ = site;
  hosted_->setSite(std::move(site));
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
  if (!site_ || !formWindowOf(*site_)) return;
  // The site outlives this object while the control holds it: it asks the
  // model's site, never this object, for the window.
  hosted_->activateInPlace([site = site_] { return formWindowOf(*site); }, ownPlace());
}

void OleControl::drawFace(HDC target, const RECT& bounds) const {
  const auto view = control_.query<IViewObject>(__uuidof(IViewObject));
  if (!view) platform::raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
  const RECTL drawn{bounds.left, bounds.top, bounds.right, bounds.bottom};
  checkComResult(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, target, &drawn,
                             nullptr, nullptr, 0));
}

void OleControl::Paint() {
  if (const auto form = site_ ? formOf(*site_) : nullptr)
    drawFace(deviceContextOf(form->surface()), hosted_->place());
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
