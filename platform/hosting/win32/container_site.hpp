#pragma once
// The container's side of one OLE control, as an OLE control container gives
// it, made of the host's ControlSite: the client site, the in-place site and
// frame in the container's window, the control site with the extended control
// (whose "Parent" is the host's Parent), the ambient properties of a form at
// run time, and the sink of the control's property notifications.
#include <ocidl.h>
#include <oleidl.h>

#include <functional>
#include <memory>

#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/control_site.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace pixmura::platform {

// IOleWindow is the in-place site's, IOleInPlaceUIWindow the frame's.
class ContainerSite final
    : public ComImplementation<AlsoAnswers<IOleWindow, IOleInPlaceUIWindow>, IOleClientSite, IOleInPlaceSite,
                               IOleControlSite, IOleInPlaceFrame, IDispatch, IPropertyNotifySink> {
 public:
  // The container's window, or null while it has none.
  using Window = std::function<HWND()>;

  ContainerSite(std::shared_ptr<ControlSite> site, IUnknown& control, IOleObject& ole);

  // The control is going: nothing of it may be reached any more.
  void detach();
  // Where the control is active in place: in window, at place (in pixels).
  void placeIn(Window window, const RECT& place);
  HWND window() const { return window_ ? window_() : nullptr; }
  const RECT& place() const { return place_; }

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
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) override;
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
  STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* argumentError) override;

  // IPropertyNotifySink: the persisted state is dirty.
  STDMETHODIMP OnChanged(DISPID id) override;
  STDMETHODIMP OnRequestEdit(DISPID id) override;

 private:
  RECT clipOf(HWND window) const;

  std::shared_ptr<ControlSite> site_;
  ObjectRef extended_;
  IUnknown* control_;  // not held: the control holds this site
  IOleObject* ole_;
  Window window_;
  RECT place_{0, 0, 0, 0};
};

}  // namespace pixmura::platform
