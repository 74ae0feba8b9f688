/*
 * Plays the container's and client's side of COM for a control, keeping what it is called with in
 * public counters and vectors. Named values live in Properties, where a caller turns a name into a
 * DISPID and passes that to Invoke; Form forwards its dispatch calls to such an object, and
 * ClientSite wraps its parent form in another. References taken on construction are given back in
 * the destructors.
 */
#include "test_objects.hpp"

namespace client {

// ---- Properties

void Properties::set(const std::wstring& name, const VARIANT& value) {
  VARIANT copy;
  VariantInit(&copy);
  // VariantCopy duplicates strings and adds a reference to objects, so the caller still owns its
  // value. Setting a name again appends a second entry, and lookup keeps finding the first.
  VariantCopy(&copy, const_cast<VARIANT*>(&value));
  properties_.emplace_back(name, copy);
}

Properties::~Properties() {
  for (auto& [name, value] : properties_) VariantClear(&value);
}

STDMETHODIMP Properties::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

STDMETHODIMP Properties::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP Properties::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  // Only names[0] is looked up, so count must be at least one; further names, which would be
  // argument names, stay unknown.
  for (UINT n = 0; n < count; ++n) ids[n] = DISPID_UNKNOWN;
  for (std::size_t i = 0; i < properties_.size(); ++i)
    if (_wcsicmp(properties_[i].first.c_str(), names[0]) == 0) {
      // The id is the index plus one, because 0 is DISPID_VALUE: the first property gets 1, and
      // Invoke subtracts it again. Case is ignored, so "HDC" finds "hDC".
      ids[0] = static_cast<DISPID>(i + 1);
      return S_OK;
    }
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP Properties::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                UINT*) {
  // The flag is tested as a bit, so a get combined with DISPATCH_METHOD is accepted too, while a
  // plain put is refused.
  if (id < 1 || static_cast<std::size_t>(id) > properties_.size() || (flags & DISPATCH_PROPERTYGET) == 0)
    return DISP_E_MEMBERNOTFOUND;
  // VariantCopy clears its destination first, so the caller must pass an initialized result.
  if (result) VariantCopy(result, &properties_[static_cast<std::size_t>(id - 1)].second);
  return S_OK;
}

IDispatch* objectWithHdcValue(const VARIANT& value) {
  auto* object = new Properties;
  object->set(L"hDC", value);
  return object;
}

IDispatch* objectWithHdc(HDC dc) {
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = HandleToLong(dc);
  return objectWithHdcValue(value);
}

// ---- Form

Form::Form(HDC dc) : properties_(objectWithHdc(dc)) {}

// ---- ClientSite

ClientSite::ClientSite(Form* container, Form* parent, HWND window)
    : container_(container), extended_(nullptr), window_(window) {
  if (container_) container_->AddRef();
  if (parent) {
    auto* extended = new Properties;
    VARIANT value;
    value.vt = VT_DISPATCH;
    value.pdispVal = static_cast<IDispatch*>(parent);
    // The stored copy takes its own reference to the parent, which therefore lives at least as
    // long as the extended control; the local VARIANT owns nothing and needs no clearing.
    extended->set(L"Parent", value);
    extended_ = extended;
  }
}

ClientSite::~ClientSite() {
  if (container_) container_->Release();
  if (extended_) extended_->Release();
}

STDMETHODIMP ClientSite::QueryInterface(REFIID iid, void** out) {
  // The class implements these interfaces regardless, so they are refused here to look like a
  // container without them. IOleWindow goes along with IOleInPlaceSite, its derived interface.
  if ((iid == IID_IOleControlSite && !extended_) || ((iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) && !window_)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  return ComImplementation::QueryInterface(iid, out);
}

STDMETHODIMP ClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  *moniker = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP ClientSite::GetContainer(IOleContainer** container) {
  *container = container_;
  if (!container_) return E_NOINTERFACE;
  // The caller receives a reference of its own and must release it.
  container_->AddRef();
  return S_OK;
}

STDMETHODIMP ClientSite::ShowObject() {
  ++shown;
  return S_OK;
}

STDMETHODIMP ClientSite::RequestNewObjectLayout() {
  ++layoutRequests;
  return S_OK;
}

STDMETHODIMP ClientSite::GetExtendedControl(IDispatch** control) {
  *control = extended_;
  if (!extended_) return E_NOTIMPL;
  extended_->AddRef();
  return S_OK;
}

STDMETHODIMP ClientSite::GetWindow(HWND* window) {
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP ClientSite::OnInPlaceActivate() {
  ++activations;
  return S_OK;
}

STDMETHODIMP ClientSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                          LPRECT clip, LPOLEINPLACEFRAMEINFO) {
  *frame = nullptr;
  *document = nullptr;
  *position = {10, 20, 60, 70};
  *clip = {0, 0, 200, 200};
  // The control is placed at (10, 20), 50 by 50 pixels, wholly inside the 200 by 200 clip.
  return S_OK;
}

STDMETHODIMP ClientSite::OnInPlaceDeactivate() {
  ++deactivations;
  return S_OK;
}

STDMETHODIMP ClientSite::OnPosRectChange(LPCRECT place) {
  placesAsked.push_back(*place);
  return S_OK;
}

// ---- sinks

STDMETHODIMP EventSink::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

STDMETHODIMP EventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // These defaults remain when an event does not carry exactly one argument; an argument other
  // than a by-reference Byte records its type but leaves the value at -1.
  Event event{id, VT_EMPTY, -1};
  if (params && params->cArgs == 1) {
    VARIANT& argument = params->rgvarg[0];
    event.type = argument.vt;
    if (argument.vt == (VT_BYREF | VT_UI1)) {
      event.value = *argument.pbVal;
      *argument.pbVal = 200;
    }
  }
  // Recorded before the callback runs, so onEvent already finds this event at the end of the list.
  events.push_back(event);
  if (onEvent) onEvent();
  return S_OK;
}

STDMETHODIMP NotifySink::OnChanged(DISPID id) {
  changed.push_back(id);
  return S_OK;
}

// ---- PropertyBag

void PropertyBag::set(const std::wstring& name, const VARIANT& value) {
  // A new map entry is zeroed, which is VT_EMPTY, so clearing it is harmless; an existing entry
  // frees its old value here.
  VARIANT& entry = entries_[name];
  VariantClear(&entry);
  VariantCopy(&entry, const_cast<VARIANT*>(&value));
}

std::wstring PropertyBag::text(const std::wstring& name) const {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) return L"missing";
  VARIANT shown;
  VariantInit(&shown);
  // The fixed locale keeps the text independent of the user's settings, and VARIANT_ALPHABOOL
  // gives "True" where a Boolean would otherwise read "-1".
  if (FAILED(VariantChangeTypeEx(&shown, const_cast<VARIANT*>(&entry->second), 0x409, VARIANT_ALPHABOOL, VT_BSTR)))
    return L"?";
  std::wstring out = shown.bstrVal;
  VariantClear(&shown);
  return out;
}

PropertyBag::~PropertyBag() {
  for (auto& [name, value] : entries_) VariantClear(&value);
}

STDMETHODIMP PropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) return E_INVALIDARG;
  // The incoming vt names the type the caller wants and must be saved before VariantInit resets
  // it. A stored string "7" read as VT_I4 arrives as the number 7; VT_EMPTY asks for the value as
  // stored.
  const VARTYPE wanted = value->vt;
  VariantInit(value);
  if (wanted == VT_EMPTY) return VariantCopy(value, &entry->second);
  return VariantChangeType(value, &entry->second, 0, wanted);
}

STDMETHODIMP PropertyBag::Write(LPCOLESTR name, VARIANT* value) {
  set(name, *value);
  return S_OK;
}

}  // namespace client
