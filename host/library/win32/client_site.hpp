#pragma once
// The container's side of one OLE control on a host form, as an OLE control
// container gives it: the client site, the in-place site and frame in the
// form's window, the control site with the extended control (whose "Parent"
// is the form), and the ambient properties of a form at run time.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <memory>

#include "host/model/form.hpp"
#include "host/library/win32/com_object.hpp"
#include "platform/hosting/control_site.hpp"

namespace pixmura::host::windows {

class ClientSite final : public ComObject<IOleClientSite, IOleInPlaceSite, IOleControlSite,
                                          IOleInPlaceFrame, IDispatch> {
 public:
  explicit ClientSite(std::shared_ptr<platform::ControlSite> site);

  // The form the control is placed on, or null when it has gone.
  std::shared_ptr<HostForm> form() const;
  // The form's window, or null when the form has none (or has gone).
  HWND formWindow() const;
  // Where the control sits on the form, in pixels.
  const RECT& place() const { return place_; }
  void setPlace(const RECT& place) { place_ = place; }
  // The control in place on the site, held without a reference (it holds the
  // site); null once it has gone.
  void setControl(IOleInPlaceObject* control) { control_ = control; }

  // IOleClientSite
  STDMETHODIMP SaveObject() override;
  STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL show) override;
  STDMETHODIMP RequestNewObjectLayout() override;

  // IOleWindow, of both the in-place site and the frame
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL enterMode) override;

  // IOleInPlaceSite
  STDMETHODIMP CanInPlaceActivate() override;
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override;
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                LPRECT position, LPRECT clip,
                                LPOLEINPLACEFRAMEINFO frameInfo) override;
  STDMETHODIMP Scroll(SIZE extent) override;
  STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override;
  STDMETHODIMP DeactivateAndUndo() override;
  STDMETHODIMP OnPosRectChange(LPCRECT position) override;

  // IOleControlSite
  STDMETHODIMP OnControlInfoChanged() override;
  STDMETHODIMP LockInPlaceActive(BOOL lock) override;
  STDMETHODIMP GetExtendedControl(IDispatch** extended) override;
  STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
  STDMETHODIMP TranslateAccelerator(MSG* message, DWORD modifiers) override;
  STDMETHODIMP OnFocus(BOOL gotFocus) override;
  STDMETHODIMP ShowPropertyFrame() override;

  // IOleInPlaceUIWindow, IOleInPlaceFrame: a form has no tools, menus or status bar.
  STDMETHODIMP GetBorder(LPRECT border) override;
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
  STDMETHODIMP InsertMenus(HMENU menu, LPOLEMENUGROUPWIDTHS widths) override;
  STDMETHODIMP SetMenu(HMENU menu, HOLEMENU descriptor, HWND activeObject) override;
  STDMETHODIMP RemoveMenus(HMENU menu) override;
  STDMETHODIMP SetStatusText(LPCOLESTR text) override;
  STDMETHODIMP EnableModeless(BOOL enable) override;
  STDMETHODIMP TranslateAccelerator(LPMSG message, WORD id) override;

  // IDispatch: the ambient properties
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  void* otherInterface(REFIID iid) override;

  std::shared_ptr<platform::ControlSite> site_;
  platform::ObjectRef extended_;
  RECT place_{0, 0, 0, 0};
  IOleInPlaceObject* control_ = nullptr;
};

}  // namespace pixmura::host::windows
