#pragma once
// The objects a client and a container hand the control: a drawing target with
// "hDC", a form, an extended control, a client site, event and notification
// sinks, a property bag. Each records what the control does with it.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/com/win32/com_implementation.hpp"

namespace client {

// IUnknown over the listed interfaces, which answer for their bases too.
template <typename... Interfaces>
using Unknown = pixmura::platform::ComImplementation<pixmura::platform::AlsoAnswers<IDispatch, IOleWindow>,
                                                     Interfaces...>;

// An automation object of named, readable properties.
class Properties : public Unknown<IDispatch> {
 public:
  void set(const std::wstring& name, const VARIANT& value);

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override;

 protected:
  ~Properties() override;

 private:
  std::vector<std::pair<std::wstring, VARIANT>> properties_;
};

// An object with an "hDC" property: a drawing target, or a form. The Long
// holds the handle's 32 significant bits.
IDispatch* objectWithHdc(HDC dc);
// An object whose "hDC" is any value, such as a 64-bit host's LongLong.
IDispatch* objectWithHdcValue(const VARIANT& value);

// The form a container places the control on; also the container itself.
class Form final : public Unknown<IDispatch, IOleContainer> {
 public:
  explicit Form(HDC dc);
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return properties_->GetTypeInfoCount(count); }
  STDMETHODIMP GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return properties_->GetTypeInfo(i, l, t); }
  STDMETHODIMP GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
    return properties_->GetIDsOfNames(r, n, c, l, d);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e,
                      UINT* a) override {
    return properties_->Invoke(id, r, l, f, p, v, e, a);
  }
  STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP EnumObjects(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
  STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

 private:
  ~Form() override { properties_->Release(); }
  IDispatch* properties_;
};

// The container's site of the control. With an extended control it answers
// IOleControlSite and names the form as the extended control's "Parent";
// with a window it answers IOleInPlaceSite and lets the control in place there.
class ClientSite final : public Unknown<IOleClientSite, IOleControlSite, IOleInPlaceSite> {
 public:
  ClientSite(Form* container, Form* parent, HWND window);

  int shown = 0;
  int layoutRequests = 0;
  int activations = 0;
  int deactivations = 0;
  std::vector<RECT> placesAsked;

  // IOleClientSite
  STDMETHODIMP SaveObject() override { return S_OK; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override;
  STDMETHODIMP GetContainer(IOleContainer** container) override;
  STDMETHODIMP ShowObject() override;
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override;
  // IOleControlSite
  STDMETHODIMP OnControlInfoChanged() override { return S_OK; }
  STDMETHODIMP LockInPlaceActive(BOOL) override { return S_OK; }
  STDMETHODIMP GetExtendedControl(IDispatch** control) override;
  STDMETHODIMP TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
  STDMETHODIMP OnFocus(BOOL) override { return S_OK; }
  STDMETHODIMP ShowPropertyFrame() override { return E_NOTIMPL; }
  // IOleInPlaceSite
  STDMETHODIMP GetWindow(HWND* window) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP CanInPlaceActivate() override { return window_ ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override;
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO info) override;
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override;
  STDMETHODIMP DiscardUndoState() override { return S_OK; }
  STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
  STDMETHODIMP OnPosRectChange(LPCRECT place) override;

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;

 private:
  ~ClientSite() override;
  Form* container_;
  IDispatch* extended_;
  HWND window_;
};

// A sink of the event interface: what each event brought, by-reference Bytes
// written over with 200; onEvent, if set, runs at each as a handler would.
class EventSink final : public Unknown<IDispatch> {
 public:
  struct Event {
    DISPID id;
    VARTYPE type;
    int value;
  };
  std::vector<Event> events;
  std::function<void()> onEvent;

  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override;
};

class NotifySink final : public Unknown<IPropertyNotifySink> {
 public:
  std::vector<DISPID> changed;
  STDMETHODIMP OnChanged(DISPID id) override;
  STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }
};

class PropertyBag final : public Unknown<IPropertyBag> {
 public:
  void set(const std::wstring& name, const VARIANT& value);
  // The entry as text ("True", "7"), or "missing".
  std::wstring text(const std::wstring& name) const;

  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

 private:
  ~PropertyBag() override;
  std::map<std::wstring, VARIANT> entries_;
};

}  // namespace client
