/*
 * Answers the calls an OLE control makes on its container and passes the ones that matter to the
 * host's ControlSite. Layout requests and new positions become resizeControl in twips, property
 * notifications become PropertyChanged with the member's name, and ambient properties are answered
 * through Invoke. placeIn supplies the window and rectangle that the in-place calls report, and
 * detach cuts the links to the control, which are plain pointers without a reference. The
 * remaining methods give fixed answers, since there are no menus, tool space or undo here.
 */
#include "platform/hosting/win32/container_site.hpp"

#include <olectl.h>

#include <cmath>
#include <string>

#include "platform/com/com_boundary.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/hosting/com/extended_control.hpp"
#include "platform/com/himetric.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/raster/twips.hpp"

namespace pixmura::platform {

namespace {

// A form at run time, as the control asks its container.
bool ambientProperty(DISPID id, VARIANT& value) {
  switch (id) {
    case DISPID_AMBIENT_USERMODE:
      value.vt = VT_BOOL;
      value.boolVal = VARIANT_TRUE;
      return true;
    case DISPID_AMBIENT_UIDEAD:
      value.vt = VT_BOOL;
      value.boolVal = VARIANT_FALSE;
      return true;
    // The locale PlatformPropertyBag also uses when it converts a value to a requested type.
    case DISPID_AMBIENT_LOCALEID:
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(kAutomationLocale);
      return true;
    default:
      return false;
  }
}

// The name of a member of the control's default interface.
std::string memberName(IUnknown& control, DISPID id) {
  // The name comes from the control's type information. Without IDispatch, type information or a
  // name for the id the result is empty, and OnChanged still passes that empty name to the host.
  const ComRef<IDispatch> dispatch = ComRef<IUnknown>::share(&control).query<IDispatch>(IID_IDispatch);
  ComRef<ITypeInfo> info;
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, info.put()))) return {};
  BSTR name = nullptr;
  UINT count = 0;
  if (FAILED(info->GetNames(id, &name, 1, &count)) || count == 0) return {};
  std::string text = utf8OfBstr(name);
  SysFreeString(name);
  return text;
}

}  // namespace

// extended_ is built from the member site_, not the parameter, which has been moved from by then.
// This relies on site_ being declared before extended_.
ContainerSite::ContainerSite(std::shared_ptr<ControlSite> site, IUnknown& control, IOleObject& ole)
    : site_(std::move(site)), extended_(extendedControlOf(site_)), control_(&control), ole_(&ole) {}

// Afterwards RequestNewObjectLayout fails, OnChanged does nothing and the window reads as null.
// site_, extended_ and the last place stay, so the host can still be told of a size.
void ContainerSite::detach() {
  control_ = nullptr;
  ole_ = nullptr;
  window_ = nullptr;
}

void ContainerSite::placeIn(Window window, const RECT& place) {
  window_ = std::move(window);
  place_ = place;
}

// The whole client area of the window, or the control's own rectangle while there is no window.
RECT ContainerSite::clipOf(HWND window) const {
  RECT clip = place_;
  if (window) GetClientRect(window, &clip);
  return clip;
}

// IOleClientSite

STDMETHODIMP ContainerSite::SaveObject() { return S_OK; }
// The out pointer is cleared even on failure, so the caller never reads a stale one.
STDMETHODIMP ContainerSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP ContainerSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;  // the extended control names the Parent
}
STDMETHODIMP ContainerSite::ShowObject() { return S_OK; }
STDMETHODIMP ContainerSite::OnShowWindow(BOOL) { return S_OK; }

// The control's new size, in HIMETRIC, goes to the host in twips of whole
// pixels, as a control measures on the screen.
STDMETHODIMP ContainerSite::RequestNewObjectLayout() {
  // Null once detach has run.
  if (!ole_) return E_UNEXPECTED;
  SIZEL extent{};
  const HRESULT result = ole_->GetExtent(DVASPECT_CONTENT, &extent);
  if (FAILED(result)) return result;
  return guardedCall(IID_IOleClientSite, [&] {
    // Rounding to whole pixels happens between the two conversions. At 96 dpi an extent of 1000
    // HIMETRIC is about 567 twips or 37.8 pixels; it becomes 38 pixels, so the host gets 570
    // twips.
    const float twipsX = twipsOfHimetric(extent.cx);
    const float twipsY = twipsOfHimetric(extent.cy);
    site_->resizeControl(twipsOfPixelsX(std::round(pixelsOfTwipsX(twipsX))),
                         twipsOfPixelsY(std::round(pixelsOfTwipsY(twipsY))));
  });
}

// IOleWindow

STDMETHODIMP ContainerSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = this->window();
  return *window ? S_OK : E_FAIL;
}
STDMETHODIMP ContainerSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// IOleInPlaceSite

STDMETHODIMP ContainerSite::CanInPlaceActivate() { return window() ? S_OK : S_FALSE; }
STDMETHODIMP ContainerSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP ContainerSite::OnUIActivate() { return S_OK; }

STDMETHODIMP ContainerSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                             LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
  if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
  // This object is its own frame, and the caller receives a counted reference to it. Without a
  // window the call still succeeds, with a null hwndFrame and the clip equal to the position.
  HWND window = this->window();
  *frame = ComRef<IOleInPlaceFrame>::share(this).release();
  *document = nullptr;  // the frame is the document
  *position = place_;
  *clip = clipOf(window);
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = window;
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP ContainerSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP ContainerSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP ContainerSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP ContainerSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP ContainerSite::DeactivateAndUndo() { return E_NOTIMPL; }

// The control asks for another place: the container gives it.
STDMETHODIMP ContainerSite::OnPosRectChange(LPCRECT position) {
  if (!position) return E_POINTER;
  // Stored before the host is told, since SetObjectRects below hands this same rectangle to the
  // control.
  place_ = *position;
  const HRESULT resized = guardedCall(IID_IOleInPlaceSite, [&] {
    // The host gets the size only, not the position: at 96 dpi a rectangle 100 pixels wide becomes
    // 1500 twips.
    site_->resizeControl(twipsOfPixelsX(static_cast<float>(position->right - position->left)),
                         twipsOfPixelsY(static_cast<float>(position->bottom - position->top)));
  });
  if (FAILED(resized)) return resized;
  // The control takes its new rectangle only when the container calls SetObjectRects. After
  // detach, or for a control without IOleInPlaceObject, telling the host is all there is to do.
  const auto inPlace =
      control_ ? ComRef<IUnknown>::share(control_).query<IOleInPlaceObject>(IID_IOleInPlaceObject)
               : ComRef<IOleInPlaceObject>();
  const RECT clip = clipOf(window());
  return inPlace ? inPlace->SetObjectRects(&place_, &clip) : S_OK;
}

// IOleControlSite

STDMETHODIMP ContainerSite::OnControlInfoChanged() { return S_OK; }
STDMETHODIMP ContainerSite::LockInPlaceActive(BOOL) { return S_OK; }
STDMETHODIMP ContainerSite::GetExtendedControl(IDispatch** control) {
  if (!control) return E_POINTER;
  *control = comDispatchOf(extended_);
  return *control ? S_OK : E_NOTIMPL;
}
STDMETHODIMP ContainerSite::TransformCoords(POINTL*, POINTF*, DWORD) { return E_NOTIMPL; }
// S_FALSE says the key was not used here, so its sender goes on handling it.
STDMETHODIMP ContainerSite::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }
STDMETHODIMP ContainerSite::OnFocus(BOOL) { return S_OK; }
STDMETHODIMP ContainerSite::ShowPropertyFrame() { return E_NOTIMPL; }

// IOleInPlaceUIWindow, IOleInPlaceFrame

STDMETHODIMP ContainerSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP ContainerSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP ContainerSite::SetBorderSpace(LPCBORDERWIDTHS) { return S_OK; }
STDMETHODIMP ContainerSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP ContainerSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return S_OK; }
STDMETHODIMP ContainerSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP ContainerSite::RemoveMenus(HMENU) { return S_OK; }
STDMETHODIMP ContainerSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP ContainerSite::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP ContainerSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// IDispatch

STDMETHODIMP ContainerSite::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
STDMETHODIMP ContainerSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP ContainerSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  // Ambient properties are reached by their fixed DISPIDs only, so no name resolves, and each id
  // is set to DISPID_UNKNOWN.
  for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}
STDMETHODIMP ContainerSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) {
  // A bit test, because callers may combine DISPATCH_PROPERTYGET with DISPATCH_METHOD. Puts and
  // plain method calls are refused.
  if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  VARIANT value;
  VariantInit(&value);
  if (!ambientProperty(id, value)) return DISP_E_MEMBERNOTFOUND;
  // A plain copy is enough: ambientProperty yields only VT_BOOL and VT_I4, which own no memory.
  if (result) *result = value;
  return S_OK;
}

// IPropertyNotifySink

STDMETHODIMP ContainerSite::OnChanged(DISPID id) {
  // A notification that arrives after detach is accepted and dropped, as there is no control left
  // to name the member.
  if (!control_) return S_OK;
  return guardedCall(IID_IPropertyNotifySink, [&] { site_->PropertyChanged(memberName(*control_, id)); });
}
STDMETHODIMP ContainerSite::OnRequestEdit(DISPID) { return S_OK; }

}  // namespace pixmura::platform
