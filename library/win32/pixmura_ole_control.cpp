// The control as an OLE control: sited, activated in place, drawn and persisted
// by its container.
#include <olectl.h>

#include "library/win32/pixmura_com_object.hpp"
#include "library/win32/server_registration.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/hosting/com/com_property_bag.hpp"
#include "platform/hosting/win32/stream_property_bag.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura::win32 {

namespace {

using platform::ComRef;
using platform::guardedCall;

}  // namespace

// ---- IOleObject

STDMETHODIMP PixmuraComObject::SetClientSite(IOleClientSite* site) {
  site_->setClientSite(site);
  return S_OK;
}

// The reference handed out belongs to the caller, hence the AddRef. An object without a site
// answers S_OK with a null pointer, so callers must test the pointer as well as the result.
STDMETHODIMP PixmuraComObject::GetClientSite(IOleClientSite** site) {
  if (!site) return E_POINTER;
  *site = site_->clientSite();
  if (*site) (*site)->AddRef();
  return S_OK;
}

STDMETHODIMP PixmuraComObject::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

// Only OLECLOSE_SAVEIFDIRTY with unsaved changes asks the container to save; every other option
// closes without saving. The request goes out before deactivation, and the result of SaveObject
// does not stop the close.
STDMETHODIMP PixmuraComObject::Close(DWORD saveOption) {
  const bool save = saveOption == OLECLOSE_SAVEIFDIRTY && site_->dirty();
  if (save && site_->clientSite()) site_->clientSite()->SaveObject();
  InPlaceDeactivate();
  if (adviseHolder_) adviseHolder_->SendOnClose();
  return S_OK;
}

STDMETHODIMP PixmuraComObject::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

// The out pointer is cleared although the call fails, as COM expects, so a caller that releases it
// regardless does no harm.
STDMETHODIMP PixmuraComObject::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP PixmuraComObject::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

STDMETHODIMP PixmuraComObject::GetClipboardData(DWORD, IDataObject** data) {
  if (data) *data = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP PixmuraComObject::DoVerb(LONG verb, LPMSG, IOleClientSite* activeSite, LONG, HWND,
                                      LPCRECT position) {
  if (verb == OLEIVERB_HIDE) return InPlaceDeactivate();
  const bool shows = verb == OLEIVERB_PRIMARY || verb == OLEIVERB_SHOW || verb == OLEIVERB_INPLACEACTIVATE ||
                     verb == OLEIVERB_UIACTIVATE;
  // Negative numbers are the verbs OLE predefines, so one not handled here, such as OLEIVERB_OPEN,
  // is refused without activating anything.
  if (!shows && verb < 0) return E_NOTIMPL;
  // A positive verb it does not have is taken as the primary verb.
  const HRESULT activated = activateInPlace(activeSite ? activeSite : site_->clientSite(), position);
  // A failed activation is reported as it is. Otherwise a verb such as 5 activates the control and
  // returns OLEOBJ_S_INVALIDVERB, a success code that still tells the container the number was
  // unknown.
  return FAILED(activated) || shows ? activated : OLEOBJ_S_INVALIDVERB;
}

STDMETHODIMP PixmuraComObject::EnumVerbs(IEnumOLEVERB** verbs) { return OleRegEnumVerbs(CLSID_Pixmura, verbs); }

STDMETHODIMP PixmuraComObject::Update() { return S_OK; }

STDMETHODIMP PixmuraComObject::IsUpToDate() { return S_OK; }

STDMETHODIMP PixmuraComObject::GetUserClassID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP PixmuraComObject::GetUserType(DWORD form, LPOLESTR* userType) {
  return OleRegGetUserType(CLSID_Pixmura, form, userType);
}

STDMETHODIMP PixmuraComObject::SetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  site_->setExtent(*size);
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetExtent(DWORD aspect, SIZEL* size) {
  if (!size) return E_POINTER;
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *size = site_->extent();
  return S_OK;
}

STDMETHODIMP PixmuraComObject::Advise(IAdviseSink* sink, DWORD* connection) {
  // The holder is made on first use, so the other methods must allow for its absence: Close and
  // saved then send nothing, and Unadvise reports that there is no such connection.
  if (!adviseHolder_) {
    const HRESULT made = CreateOleAdviseHolder(adviseHolder_.put());
    if (FAILED(made)) return made;
  }
  return adviseHolder_->Advise(sink, connection);
}

STDMETHODIMP PixmuraComObject::Unadvise(DWORD connection) {
  return adviseHolder_ ? adviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP PixmuraComObject::EnumAdvise(IEnumSTATDATA** advises) {
  if (!advises) return E_POINTER;
  *advises = nullptr;
  // Without a holder there are no connections, which is told by S_OK and the null enumerator set
  // above.
  return adviseHolder_ ? adviseHolder_->EnumAdvise(advises) : S_OK;
}

STDMETHODIMP PixmuraComObject::GetMiscStatus(DWORD, DWORD* status) {
  if (!status) return E_POINTER;
  *status = kMiscStatus;
  return S_OK;
}

STDMETHODIMP PixmuraComObject::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// Order matters here: the site is asked, then told, then the window is made, and only then is the
// site recorded. An object already active returns S_OK at once and ignores both site and position;
// moving it is the work of SetObjectRects.
HRESULT PixmuraComObject::activateInPlace(IOleClientSite* site, LPCRECT position) {
  if (window_) return S_OK;
  if (!site) return E_INVALIDARG;
  ComRef<IOleInPlaceSite> inPlace;
  if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.putVoid()))) return E_NOINTERFACE;
  // A site refuses with S_FALSE, which FAILED would let through, so the answer is compared with
  // S_OK.
  if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
  HWND parent = nullptr;
  ComRef<IOleInPlaceFrame> frame;
  ComRef<IOleInPlaceUIWindow> document;
  RECT place{}, clip{};
  OLEINPLACEFRAMEINFO frameInfo{};
  // OLE requires the caller to fill in the structure's size before GetWindowContext.
  frameInfo.cb = sizeof frameInfo;
  if (FAILED(inPlace->GetWindow(&parent)) ||
      FAILED(inPlace->GetWindowContext(frame.put(), document.put(), &place, &clip, &frameInfo)))
    return E_FAIL;
  // A position given with the verb wins over the rectangle the site reports.
  const RECT at = position ? *position : place;
  inPlace->OnInPlaceActivate();
  // The window's callback keeps a plain this pointer, which holds because the object owns the
  // window through window_.
  const HRESULT made = guardedCall(IID_IOleObject, [&] {
    window_ = std::make_unique<platform::FaceWindow>(parent, at, [this](HDC dc, const RECT& bounds) { paint(dc, bounds); });
  });
  // The site has already been told of the activation, so a failure to make the window is balanced
  // with OnInPlaceDeactivate.
  if (FAILED(made)) {
    inPlace->OnInPlaceDeactivate();
    return made;
  }
  // InPlaceDeactivate finds the site to notify through this record, so it is set only once the
  // window exists.
  site_->setInPlaceSite(inPlace.get(), at);
  site->ShowObject();
  return S_OK;
}

// Shared by the window's callback and Draw. Neither learns of a failure, so Draw returns S_OK even
// when nothing was painted.
void PixmuraComObject::paint(HDC dc, const RECT& bounds) noexcept {
  try {
    control_.UserControl_Paint();
    const platform::OlePicture& face = platform::olePictureOf(*control_.FacePicture());
    // The picture's own measures give the source rectangle in HIMETRIC, while the target takes the
    // face's size. Only the left and top of bounds are used: a 32 by 32 face in bounds (10, 20,
    // 110, 120) covers 10 to 42 across and 20 to 52 down, unscaled.
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    face.get()->get_Width(&width);
    face.get()->get_Height(&height);
    // HIMETRIC runs bottom-up: start at the bottom edge with a negative height.
    face.get()->Render(dc, bounds.left, bounds.top, face.width(), face.height(), 0, height, width, -height, nullptr);
  } catch (...) {
    // Nothing to paint with: the container's background stays.
  }
}

// ---- IOleInPlaceObject

STDMETHODIMP PixmuraComObject::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_ ? window_->handle() : nullptr;
  return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP PixmuraComObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP PixmuraComObject::InPlaceDeactivate() {
  // Makes a repeated call harmless; Close relies on this, as it deactivates without checking.
  if (!window_) return S_OK;
  // The window goes before the site is told, so a container that calls back into this method from
  // OnInPlaceDeactivate finds window_ empty and returns at once. The recorded site is cleared last
  // because the notification still needs it.
  window_.reset();
  if (IOleInPlaceSite* inPlace = site_->inPlaceSite()) inPlace->OnInPlaceDeactivate();
  site_->setInPlaceSite(nullptr, {});
  return S_OK;
}

STDMETHODIMP PixmuraComObject::UIDeactivate() { return S_OK; }

STDMETHODIMP PixmuraComObject::SetObjectRects(LPCRECT position, LPCRECT) {
  if (!position) return E_POINTER;
  // The position is recorded even while no window exists; the clip rectangle is ignored.
  site_->setPosition(*position);
  if (window_) window_->moveTo(*position);
  return S_OK;
}

STDMETHODIMP PixmuraComObject::ReactivateAndUndo() { return INPLACE_E_NOTUNDOABLE; }

// ---- IOleControl: no mnemonics, nothing that depends on the ambient properties

STDMETHODIMP PixmuraComObject::GetControlInfo(CONTROLINFO* info) {
  if (!info) return E_POINTER;
  info->cb = sizeof *info;
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

STDMETHODIMP PixmuraComObject::OnMnemonic(MSG*) { return S_OK; }

STDMETHODIMP PixmuraComObject::OnAmbientPropertyChange(DISPID) { return S_OK; }

STDMETHODIMP PixmuraComObject::FreezeEvents(BOOL) { return S_OK; }

// ---- IViewObject2: the 32 x 32 face

STDMETHODIMP PixmuraComObject::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                                    LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!dc || !bounds) return E_INVALIDARG;
  paint(dc, {bounds->left, bounds->top, bounds->right, bounds->bottom});
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
  if (colors) *colors = nullptr;
  return S_FALSE;  // any colours
}

STDMETHODIMP PixmuraComObject::Freeze(DWORD, LONG, void*, DWORD* freeze) {
  if (freeze) *freeze = 0;
  return E_NOTIMPL;
}

STDMETHODIMP PixmuraComObject::Unfreeze(DWORD) { return E_NOTIMPL; }

STDMETHODIMP PixmuraComObject::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) {
  viewSink_ = platform::ComRef<IAdviseSink>::share(sink);
  viewAspects_ = aspects;
  viewFlags_ = flags;
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
  if (aspects) *aspects = viewAspects_;
  if (flags) *flags = viewFlags_;
  // The caller receives a counted reference of its own: share takes it and release gives it up
  // without dropping the count.
  if (sink) *sink = platform::ComRef<IAdviseSink>::share(viewSink_.get()).release();
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
  return GetExtent(aspect, size);
}

// ---- IPersistStreamInit and IPersistPropertyBag

STDMETHODIMP PixmuraComObject::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_Pixmura;
  return S_OK;
}

// Both answers are success codes, so a caller must compare with S_OK and not use SUCCEEDED.
STDMETHODIMP PixmuraComObject::IsDirty() { return site_->dirty() ? S_OK : S_FALSE; }

// One body serves both persistence interfaces, which each declare InitNew. A container calls it in
// place of Load for a new control.
STDMETHODIMP PixmuraComObject::InitNew() {
  return guardedCall(IID_IPersistPropertyBag, [&] { control_.UserControl_InitProperties(); });
}

STDMETHODIMP PixmuraComObject::Load(LPSTREAM stream) {
  if (!stream) return E_POINTER;
  return guardedCall(IID_IPersistStreamInit, [&] {
    // The stream is read into a bag first, so the control reads its properties the same way from
    // either source, and a stream that cannot be read leaves the control untouched.
    platform::StreamPropertyBag bag = platform::StreamPropertyBag::load(*stream);
    control_.UserControl_ReadProperties(bag);
  });
}

STDMETHODIMP PixmuraComObject::Save(LPSTREAM stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  return guardedCall(IID_IPersistStreamInit, [&] {
    platform::StreamPropertyBag bag;
    control_.UserControl_WriteProperties(bag);
    // saved comes last: if writing raises, the state stays dirty and no save notice is sent.
    bag.save(*stream);
    saved(clearDirty);
  });
}

STDMETHODIMP PixmuraComObject::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // The size is measured by filling a scratch bag with the current values, so it holds only until
  // a property changes.
  return guardedCall(IID_IPersistStreamInit, [&] {
    platform::StreamPropertyBag bag;
    control_.UserControl_WriteProperties(bag);
    size->QuadPart = bag.size();
  });
}

STDMETHODIMP PixmuraComObject::Load(IPropertyBag* bag, IErrorLog* errorLog) {
  if (!bag) return E_POINTER;
  return guardedCall(IID_IPersistPropertyBag, [&] {
    platform::ComPropertyBag properties(bag, errorLog);
    control_.UserControl_ReadProperties(properties);
  });
}

// The saveAllProperties flag is ignored; UserControl_WriteProperties alone decides what is
// written.
STDMETHODIMP PixmuraComObject::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) return E_POINTER;
  return guardedCall(IID_IPersistPropertyBag, [&] {
    platform::ComPropertyBag properties(bag, nullptr);
    control_.UserControl_WriteProperties(properties);
    saved(clearDirty);
  });
}

// With clearDirty false, as when a container saves a copy, the state stays dirty, but advised
// sinks are still told of the save.
void PixmuraComObject::saved(BOOL clearDirty) {
  if (clearDirty) site_->setDirty(false);
  if (adviseHolder_) adviseHolder_->SendOnSave();
}

}  // namespace pixmura::win32

#pragma pop_macro("LoadBitmap")
