#include "platform/hosting/com/com_hosted_control.hpp"

#include <ocidl.h>
#include <olectl.h>

#include <cmath>
#include <vector>

#include "platform/com/com_boundary.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/hosting/com/com_property_bag.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "platform/com/win32/screen_himetric.hpp"
#include "platform/hosting/win32/container_site.hpp"
#include "platform/pictures/win32/dib_format.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {

namespace {

// A memory DC with a 32-bit top-down DIB section of its own.
class DibContext {
 public:
  DibContext(int width, int height) : width_(width), height_(height) {
    const BITMAPINFO info = topDownBitmapInfo(width, height);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!dc_ || !bitmap_) raiseRuntimeError(RuntimeError::OutOfMemory);
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~DibContext() {
    // The bitmap is selected out first, because a bitmap still selected into a DC cannot be
    // deleted.
    if (previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  // A copy would free the same handles a second time.
  DibContext(const DibContext&) = delete;
  DibContext& operator=(const DibContext&) = delete;

  HDC dc() const { return dc_; }
  ConstPixelView pixels() const {
    // GDI may hold drawing calls back in a batch; the flush brings them into the bitmap before its
    // memory is read directly. The view points into that memory and is valid only as long as this
    // object lives.
    GdiFlush();
    return {static_cast<const PixelWord*>(bits_), width_, height_, width_};
  }

 private:
  int width_;
  int height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

ComHostedControl::ComHostedControl(IUnknown& control)
    : control_(ComRef<IUnknown>::share(&control)), ole_(requiredInterface<IOleObject>(control, IID_IOleObject)) {}

ComHostedControl::~ComHostedControl() {
  disconnectAll();
  close();
  detachSite();
}

// The container lets the control go: out of place, closed without saving.
void ComHostedControl::close() noexcept {
  if (active_) {
    if (const auto inPlace = control_.query<IOleInPlaceObject>(IID_IOleInPlaceObject)) inPlace->InPlaceDeactivate();
    active_ = false;
  }
  ole_->Close(OLECLOSE_NOSAVE);
}

ObjectRef ComHostedControl::object() {
  const ComRef<IDispatch> dispatch = requiredInterface<IDispatch>(*control_.get(), IID_IDispatch);
  return dispatchOf(dispatch.get());
}

void ComHostedControl::detachSite() {
  if (!site_) return;
  if (notifications_ != 0) {
    const auto container = control_.query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ComRef<IConnectionPoint> point;
    if (container && SUCCEEDED(container->FindConnectionPoint(IID_IPropertyNotifySink, point.put())))
      point->Unadvise(notifications_);
    notifications_ = 0;
  }
  ole_->SetClientSite(nullptr);
  site_->detach();
  site_.reset();
}

void ComHostedControl::setSite(std::shared_ptr<ControlSite> site) {
  detachSite();
  if (!site) return;
  site_ = ComRef<ContainerSite>::adopt(new ContainerSite(std::move(site), *control_.get(), *ole_.get()));
  checkComResult(ole_->SetClientSite(site_.get()));
  const auto container = requiredInterface<IConnectionPointContainer>(*control_.get(), IID_IConnectionPointContainer);
  ComRef<IConnectionPoint> point;
  checkComResult(container->FindConnectionPoint(IID_IPropertyNotifySink, point.put()));
  checkComResult(point->Advise(static_cast<IPropertyNotifySink*>(site_.get()), &notifications_));
}

void ComHostedControl::activateInPlace(std::function<HWND()> window, const RECT& place) {
  if (!site_) raiseComError(E_UNEXPECTED);
  site_->placeIn(std::move(window), place);
  HWND container = site_->window();
  if (!container) return;
  checkComResult(ole_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.get(), 0, container, &site_->place()));
  active_ = true;
}

RECT ComHostedControl::place() const { return site_ ? site_->place() : RECT{0, 0, 0, 0}; }

void ComHostedControl::InitProperties() {
  checkComResult(requiredInterface<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag)->InitNew());
}

void ComHostedControl::ReadProperties(PropertyBag& bag) {
  const auto persist = requiredInterface<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag);
  const auto properties = ComRef<IPropertyBag>::adopt(comPropertyBagOf(bag));
  checkComResult(persist->Load(properties.get(), nullptr));
}

void ComHostedControl::WriteProperties(PropertyBag& bag) {
  const auto persist = requiredInterface<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag);
  const auto properties = ComRef<IPropertyBag>::adopt(comPropertyBagOf(bag));
  checkComResult(persist->Save(properties.get(), TRUE, TRUE));
}

void ComHostedControl::Paint() {
  // Painted where nobody looks: the control sizes itself as it paints.
  const DibContext scratch(1, 1);
  const RECTL bounds{0, 0, 1, 1};
  checkComResult(requiredInterface<IViewObject>(*control_.get(), IID_IViewObject)
            ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, scratch.dc(), &bounds, nullptr, nullptr, 0));
}

PictureRef ComHostedControl::facePicture() const {
  const auto view = requiredInterface<IViewObject2>(*control_.get(), IID_IViewObject2);
  SIZEL extent{};
  checkComResult(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent));
  const SIZE pixels = screenPixelsOfHimetric(extent);
  const int width = pixels.cx;
  const int height = pixels.cy;
  if (width <= 0 || height <= 0) return pictureOfPixels({});
  const DibContext face(width, height);
  const RECTL bounds{0, 0, width, height};
  checkComResult(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, face.dc(), &bounds, nullptr, nullptr, 0));
  return pictureOfPixels(face.pixels());
}

ComRef<IConnectionPoint> ComHostedControl::eventPoint() const {
  GUID source{};
  checkComResult(requiredInterface<IProvideClassInfo2>(*control_.get(), IID_IProvideClassInfo2)
            ->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
  ComRef<IConnectionPoint> point;
  checkComResult(requiredInterface<IConnectionPointContainer>(*control_.get(), IID_IConnectionPointContainer)
            ->FindConnectionPoint(source, point.put()));
  return point;
}

std::uint32_t ComHostedControl::connectEvents(ObjectRef sink) {
  if (!sink) raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
  const auto dispatch = ComRef<IDispatch>::adopt(comDispatchOf(sink));
  DWORD cookie = 0;
  checkComResult(eventPoint()->Advise(dispatch.get(), &cookie));
  connections_.push_back(cookie);
  return cookie;
}

void ComHostedControl::disconnectEvents(std::uint32_t cookie) {
  const HRESULT result = eventPoint()->Unadvise(cookie);
  if (result == CONNECT_E_NOCONNECTION) raiseRuntimeError(RuntimeError::InvalidProcedureCall);
  checkComResult(result);
  std::erase(connections_, cookie);
}

void ComHostedControl::disconnectAll() noexcept {
  // With no connection the control is not asked for its event point at all, which it may not have.
  if (connections_.empty()) return;
  try {
    const ComRef<IConnectionPoint> point = eventPoint();
    // The results are ignored, so one refused cookie does not keep the others connected.
    for (const std::uint32_t cookie : connections_) point->Unadvise(cookie);
  } catch (...) {
    // A control that no longer tells its events has no connection to end.
  }
  connections_.clear();
}

}  // namespace pixmura::platform
