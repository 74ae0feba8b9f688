#include "platform/hosting/com/com_hosted_control.hpp"

#include <ocidl.h>
#include <olectl.h>

#include <cmath>
#include <vector>

#include "platform/automation/com/com_boundary.hpp"
#include "platform/automation/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/com/com_errors.hpp"
#include "platform/hosting/com/com_property_bag.hpp"
#include "platform/hosting/com/extended_control.hpp"
#include "pixmura/platform/pictures/pixel_view.hpp"
#include "pixmura/platform/raster/twips.hpp"
#include "platform/hosting/com/himetric.hpp"
#include "platform/hosting/win32/com_implementation.hpp"
#include "platform/pictures/win32/dib_format.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::platform {

namespace {

template <typename Interface>
ComRef<Interface> held(Interface& object) {
  object.AddRef();
  return ComRef<Interface>::adopt(&object);
}

template <typename Interface>
ComRef<Interface> required(IUnknown& object, REFIID iid) {
  ComRef<Interface> found = held(object).template query<Interface>(iid);
  if (!found) raiseComError(E_NOINTERFACE);
  return found;
}

// The name of a member of the control's default interface.
std::string memberName(IUnknown& control, DISPID id) {
  const ComRef<IDispatch> dispatch = held(control).query<IDispatch>(IID_IDispatch);
  ComRef<ITypeInfo> info;
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, info.put()))) return {};
  BSTR name = nullptr;
  UINT count = 0;
  if (FAILED(info->GetNames(id, &name, 1, &count)) || count == 0) return {};
  std::string text = utf8OfBstr(name);
  SysFreeString(name);
  return text;
}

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
    if (previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  DibContext(const DibContext&) = delete;
  DibContext& operator=(const DibContext&) = delete;

  HDC dc() const { return dc_; }
  ConstPixelView pixels() const {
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

// The container's side of the control, made of the host's ControlSite.
class ContainerSite final
    : public ComImplementation<AlsoAnswers<>, IOleClientSite, IOleControlSite, IPropertyNotifySink> {
 public:
  ContainerSite(std::shared_ptr<ControlSite> site, IUnknown& control, IOleObject& ole)
      : site_(std::move(site)), extended_(extendedControlOf(site_)), control_(&control), ole_(&ole) {}

  // The control is going: nothing of it may be reached any more.
  void detach() {
    control_ = nullptr;
    ole_ = nullptr;
  }

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    return E_NOINTERFACE;  // the extended control names the Parent
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  // The control's new size, in HIMETRIC, goes to the host in twips of whole
  // pixels, as a control measures on the screen.
  STDMETHODIMP RequestNewObjectLayout() override {
    if (!ole_) return E_UNEXPECTED;
    SIZEL extent{};
    const HRESULT result = ole_->GetExtent(DVASPECT_CONTENT, &extent);
    if (FAILED(result)) return result;
    return guardedCall(IID_IOleClientSite, [&] {
      const float twipsX = twipsOfHimetric(extent.cx);
      const float twipsY = twipsOfHimetric(extent.cy);
      site_->resizeControl(twipsOfPixelsX(std::round(pixelsOfTwipsX(twipsX))),
                           twipsOfPixelsY(std::round(pixelsOfTwipsY(twipsY))));
    });
  }

  // IOleControlSite
  STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
  STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
  STDMETHODIMP GetExtendedControl(IDispatch** control) override {
    if (!control) return E_POINTER;
    *control = comDispatchOf(extended_);
    return *control ? S_OK : E_NOTIMPL;
  }
  STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
  STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }

  // IPropertyNotifySink: the persisted state is dirty.
  STDMETHODIMP OnChanged(DISPID id) override {
    if (!control_) return S_OK;
    return guardedCall(IID_IPropertyNotifySink, [&] { site_->PropertyChanged(memberName(*control_, id)); });
  }
  STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

 private:
  std::shared_ptr<ControlSite> site_;
  ObjectRef extended_;
  IUnknown* control_;  // not held: the control holds this site
  IOleObject* ole_;
};

ComHostedControl::ComHostedControl(IUnknown& control)
    : control_(held(control)),
      ole_(required<IOleObject>(control, IID_IOleObject)) {}

ComHostedControl::~ComHostedControl() {
  disconnectAll();
  detachSite();
}

ObjectRef ComHostedControl::object() {
  const ComRef<IDispatch> dispatch = required<IDispatch>(*control_.get(), IID_IDispatch);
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
  site_->Release();
  site_ = nullptr;
}

void ComHostedControl::setSite(std::shared_ptr<ControlSite> site) {
  detachSite();
  if (!site) return;
  site_ = new ContainerSite(std::move(site), *control_.get(), *ole_.get());
  checkComResult(ole_->SetClientSite(site_));
  const auto container = required<IConnectionPointContainer>(*control_.get(), IID_IConnectionPointContainer);
  ComRef<IConnectionPoint> point;
  checkComResult(container->FindConnectionPoint(IID_IPropertyNotifySink, point.put()));
  checkComResult(point->Advise(static_cast<IPropertyNotifySink*>(site_), &notifications_));
}

void ComHostedControl::InitProperties() {
  checkComResult(required<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag)->InitNew());
}

void ComHostedControl::ReadProperties(PropertyBag& bag) {
  const auto persist = required<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag);
  const auto properties = ComRef<IPropertyBag>::adopt(comPropertyBagOf(bag));
  checkComResult(persist->Load(properties.get(), nullptr));
}

void ComHostedControl::WriteProperties(PropertyBag& bag) {
  const auto persist = required<IPersistPropertyBag>(*control_.get(), IID_IPersistPropertyBag);
  const auto properties = ComRef<IPropertyBag>::adopt(comPropertyBagOf(bag));
  checkComResult(persist->Save(properties.get(), TRUE, TRUE));
}

void ComHostedControl::Paint() {
  // Painted where nobody looks: the control sizes itself as it paints.
  const DibContext scratch(1, 1);
  const RECTL bounds{0, 0, 1, 1};
  checkComResult(required<IViewObject>(*control_.get(), IID_IViewObject)
            ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, scratch.dc(), &bounds, nullptr, nullptr, 0));
}

PictureRef ComHostedControl::facePicture() const {
  const auto view = required<IViewObject2>(*control_.get(), IID_IViewObject2);
  SIZEL extent{};
  checkComResult(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent));
  HDC screen = GetDC(nullptr);
  const int width = MulDiv(extent.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch);
  const int height = MulDiv(extent.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch);
  ReleaseDC(nullptr, screen);
  if (width <= 0 || height <= 0) return pictureOfPixels({});
  const DibContext face(width, height);
  const RECTL bounds{0, 0, width, height};
  checkComResult(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, face.dc(), &bounds, nullptr, nullptr, 0));
  return pictureOfPixels(face.pixels());
}

ComRef<IConnectionPoint> ComHostedControl::eventPoint() const {
  GUID source{};
  checkComResult(required<IProvideClassInfo2>(*control_.get(), IID_IProvideClassInfo2)
            ->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
  ComRef<IConnectionPoint> point;
  checkComResult(required<IConnectionPointContainer>(*control_.get(), IID_IConnectionPointContainer)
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
  if (connections_.empty()) return;
  try {
    const ComRef<IConnectionPoint> point = eventPoint();
    for (const std::uint32_t cookie : connections_) point->Unadvise(cookie);
  } catch (...) {
    // A control that no longer tells its events has no connection to end.
  }
  connections_.clear();
}

}  // namespace pixmura::platform
