/*
 * Answers the calls an OLE control makes to its container, for one control on a host form. The
 * form and its window are looked up again through the site's Parent on each request, so the
 * answers turn to null once the form has gone. The rectangle place_ is shared state: setPlace and
 * OnPosRectChange write it, and GetWindowContext hands it to the control. Ambient properties are
 * served through Invoke by their fixed ids. Requests for things a form lacks, such as menus or
 * tool space, get constant replies.
 */
#include "host/library/win32/client_site.hpp"

#include <olectl.h>

#include "host/window/win32/form_window.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/automation/com/com_boundary.hpp"
#include "platform/hosting/com/com_errors.hpp"
#include "platform/hosting/com/extended_control.hpp"
#include "pixmura/platform/raster/twips.hpp"

namespace pixmura::host::windows {

namespace {

// A form at run time, as the control asks its container.
bool ambientProperty(DISPID id, VARIANT& value) {
  // An id not listed returns false with the value untouched, which Invoke reports as a missing
  // member. Booleans use VARIANT_TRUE, which is -1, as VT_BOOL requires.
  switch (id) {
    case DISPID_AMBIENT_USERMODE:
      value.vt = VT_BOOL;
      value.boolVal = VARIANT_TRUE;
      return true;
    case DISPID_AMBIENT_UIDEAD:
      value.vt = VT_BOOL;
      value.boolVal = VARIANT_FALSE;
      return true;
    case DISPID_AMBIENT_LOCALEID:
      value.vt = VT_I4;
      value.lVal = static_cast<LONG>(platform::kAutomationLocale);
      return true;
    default:
      return false;
  }
}

}  // namespace

// extended_ is built from the member site_, because the parameter has been moved from by then.
// This relies on site_ being declared before extended_ in the class.
ClientSite::ClientSite(std::shared_ptr<platform::ControlSite> site)
    : site_(std::move(site)), extended_(platform::extendedControlOf(site_)) {}

// Null has two causes: Parent raised an AutomationError, or the parent is not a HostForm. Other
// exceptions pass through to the caller.
std::shared_ptr<HostForm> ClientSite::form() const {
  try {
    // The Parent does not own its form; the form's own reference does.
    const auto parent = std::dynamic_pointer_cast<HostForm>(site_->Parent());
    return parent ? parent->shared_from_this() : nullptr;
  } catch (const platform::AutomationError&) {
    return nullptr;
  }
}

HWND ClientSite::formWindow() const {
  const auto placedOn = form();
  FormWindow* window = placedOn ? FormWindow::of(placedOn) : nullptr;
  return window ? window->handle() : nullptr;
}

// QueryInterface comes here after the listed interfaces fail to match, and adds the reference
// itself, so none is added here. IOleWindow is a base of both the in-place site and the frame; the
// cast has to name one of them to be unambiguous.
void* ClientSite::otherInterface(REFIID iid) {
  if (iid == IID_IOleWindow) return static_cast<IOleInPlaceSite*>(this);
  if (iid == IID_IOleInPlaceUIWindow) return static_cast<IOleInPlaceFrame*>(this);
  return nullptr;
}

// IOleClientSite

STDMETHODIMP ClientSite::SaveObject() { return S_OK; }
STDMETHODIMP ClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  // COM callers expect out pointers to be null when a call fails, so it is cleared before the
  // error is returned.
  if (moniker) *moniker = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP ClientSite::GetContainer(IOleContainer** container) {
  if (container) *container = nullptr;
  return E_NOINTERFACE;  // the form is the extended control's Parent
}
STDMETHODIMP ClientSite::ShowObject() { return S_OK; }
STDMETHODIMP ClientSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP ClientSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// IOleWindow

STDMETHODIMP ClientSite::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = formWindow();
  return *window ? S_OK : E_FAIL;
}
STDMETHODIMP ClientSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// IOleInPlaceSite

STDMETHODIMP ClientSite::CanInPlaceActivate() { return formWindow() ? S_OK : S_FALSE; }
STDMETHODIMP ClientSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP ClientSite::OnUIActivate() { return S_OK; }

STDMETHODIMP ClientSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                          LPRECT position, LPRECT clip,
                                          LPOLEINPLACEFRAMEINFO frameInfo) {
  if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
  HWND window = formWindow();
  *frame = this;
  // The frame pointer handed out counts as a reference that the control will release. Without this
  // the count would reach zero too early and delete the site.
  AddRef();
  *document = nullptr;  // the frame is the document
  *position = place_;
  // With no window, or if its client area cannot be read, the control is clipped to its own
  // rectangle. The call still succeeds, with a null hwndFrame.
  if (!window || !GetClientRect(window, clip)) *clip = place_;
  frameInfo->fMDIApp = FALSE;
  frameInfo->hwndFrame = window;
  frameInfo->haccel = nullptr;
  frameInfo->cAccelEntries = 0;
  return S_OK;
}

STDMETHODIMP ClientSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP ClientSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP ClientSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP ClientSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP ClientSite::DeactivateAndUndo() { return E_NOTIMPL; }

// The control asks for another place: the container gives it.
STDMETHODIMP ClientSite::OnPosRectChange(LPCRECT position) {
  if (!position) return E_POINTER;
  place_ = *position;
  // The model takes only a size, in twips: left 10 and right 110 give a width of 100 pixels to
  // convert. If this fails, the control is not given new rectangles.
  const HRESULT resized = platform::guardedCall(IID_IOleInPlaceSite, [&] {
    site_->resizeControl(
        platform::twipsOfPixelsX(static_cast<float>(position->right - position->left)),
        platform::twipsOfPixelsY(static_cast<float>(position->bottom - position->top)));
  });
  if (FAILED(resized)) return resized;
  RECT clip = place_;
  if (HWND window = formWindow()) GetClientRect(window, &clip);
  // SetObjectRects is what makes the control take up the new place. With no control set there is
  // nothing to tell, and the call succeeds.
  return control_ ? control_->SetObjectRects(&place_, &clip) : S_OK;
}

// IOleControlSite

STDMETHODIMP ClientSite::OnControlInfoChanged() { return S_OK; }
STDMETHODIMP ClientSite::LockInPlaceActive(BOOL) { return S_OK; }

STDMETHODIMP ClientSite::GetExtendedControl(IDispatch** extended) {
  if (!extended) return E_POINTER;
  *extended = platform::comDispatchOf(extended_);
  return S_OK;
}

STDMETHODIMP ClientSite::TransformCoords(POINTL*, POINTF*, DWORD) { return E_NOTIMPL; }
// S_FALSE means the container did not use the keystroke, which leaves it to the control.
STDMETHODIMP ClientSite::TranslateAccelerator(MSG*, DWORD) { return S_FALSE; }
STDMETHODIMP ClientSite::OnFocus(BOOL) { return S_OK; }
STDMETHODIMP ClientSite::ShowPropertyFrame() { return E_NOTIMPL; }

// IOleInPlaceUIWindow, IOleInPlaceFrame

STDMETHODIMP ClientSite::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP ClientSite::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
// Unlike the two refusals above, this and the menu and status calls report success although
// nothing is done, so a control that makes them while activating meets no error.
STDMETHODIMP ClientSite::SetBorderSpace(LPCBORDERWIDTHS) { return S_OK; }
STDMETHODIMP ClientSite::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP ClientSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return S_OK; }
STDMETHODIMP ClientSite::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP ClientSite::RemoveMenus(HMENU) { return S_OK; }
STDMETHODIMP ClientSite::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP ClientSite::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP ClientSite::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

// IDispatch

STDMETHODIMP ClientSite::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}
STDMETHODIMP ClientSite::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP ClientSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) {
  // No name is ever resolved: every id is set to DISPID_UNKNOWN, and callers must use the standard
  // ambient ids.
  for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP ClientSite::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result,
                                EXCEPINFO*, UINT*) {
  // The flags are a bit mask, so a property read combined with a method call is accepted too.
  if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  VARIANT value;
  VariantInit(&value);
  if (!ambientProperty(id, value)) return DISP_E_MEMBERNOTFOUND;
  // A plain copy is enough, since the values are VT_BOOL or VT_I4 and own no memory. For the same
  // reason a null result needs no cleanup.
  if (result) *result = value;
  return S_OK;
}

}  // namespace pixmura::host::windows
