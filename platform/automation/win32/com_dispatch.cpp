// Our Dispatch objects as IDispatch, and IDispatch objects as our Dispatch.
#include "platform/com/com_boundary.hpp"

#include <windows.h>
#include <dispex.h>
#include <oleauto.h>

#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/com_ref.hpp"
#include "platform/com/dispatch_parameters.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/owned_variant.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace pixmura::platform {
namespace {

// Asked of an IDispatch to tell our own COM objects from others.
// {738B1358-2614-4DB4-A0EE-E727229C16C8}
constexpr GUID kOwnDispatch = {0x738b1358, 0x2614, 0x4db4, {0xa0, 0xee, 0xe7, 0x27, 0x22, 0x9c, 0x16, 0xc8}};

// ---- an IDispatch as our Dispatch ----------------------------------------------

WORD flagsOf(InvokeKind kind) {
  switch (kind) {
    case InvokeKind::Method: return DISPATCH_METHOD;
    case InvokeKind::PropertyGet: return DISPATCH_PROPERTYGET;
    case InvokeKind::PropertyPut: return DISPATCH_PROPERTYPUT;
  }
  return DISPATCH_METHOD;
}

class ComObjectDispatch final : public Dispatch {
 public:
  explicit ComObjectDispatch(IDispatch* dispatch) : dispatch_(ComRef<IDispatch>::share(dispatch)) {}

  IDispatch* get() const { return dispatch_.get(); }

  // A client may keep an object's DISPIDs while it lives: each name is asked
  // once (its value is still read on every call). A name not found is asked
  // again, as a script object may gain it.
  std::optional<DispId> GetIDOfName(std::string_view name) override {
    if (const std::optional<DispId> known = knownIdOf(name)) return known;
    const std::optional<DispId> id = askedIdOf(name);
    if (id) {
      const std::lock_guard lock(knownMutex_);
      known_.emplace_back(name, *id);
    }
    return id;
  }

  // Converts the arguments, makes the call, then copies by-reference arguments back into args.
  // Both raise functions throw, so after a failed call args keeps its old values.
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
    const bool put = kind == InvokeKind::PropertyPut && !args.empty();
    // COM takes the arguments last one first; values[i] is args[i].
    std::vector<OwnedVariant> values(args.size());
    // These are shallow copies or pointers into values, which owns the contents, so they are never
    // cleared here. Both vectors get their full size up front, because growing values would leave
    // the pointers dangling. With three arguments, args[0] lands in slot 2 and args[2] in slot 0.
    std::vector<VARIANT> passed(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      values[i].value = toVariant(args[i]);
      VARIANT& slot = passed[args.size() - 1 - i];
      if (byReference(args, i, put)) {
        slot.vt = VT_BYREF | VT_VARIANT;
        slot.pvarVal = &values[i].value;
      } else {
        slot = values[i].value;  // lent: the callee leaves by-value arguments alone
      }
    }
    // Automation wants a put's new value marked with this id, and named arguments stand first in
    // the array. The new value is the last of args, so the reversal has put it in slot 0, where
    // the mark applies.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{passed.data(), put ? &named : nullptr, static_cast<UINT>(passed.size()), put ? 1u : 0u};
    OwnedVariant result;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    const HRESULT outcome = dispatch_->Invoke(id, IID_NULL, kAutomationLocale, flagsOf(kind), &params,
                                              put ? nullptr : &result.value, &exception, &argumentError);
    // Only this result comes with details in the EXCEPINFO; other failures are described from the
    // HRESULT alone.
    if (outcome == DISP_E_EXCEPTION) raiseException(exception);
    if (FAILED(outcome)) raiseFailedResult(outcome);
    for (std::size_t i = 0; i < args.size(); ++i)
      if (byReference(args, i, put)) args[i] = fromVariant(values[i].value);
    return fromVariant(result.value);
  }

 private:
  std::optional<DispId> knownIdOf(std::string_view name) {
    const std::lock_guard lock(knownMutex_);
    for (const auto& [knownName, id] : known_)
      if (knownName == name) return id;
    return std::nullopt;
  }

  std::optional<DispId> askedIdOf(std::string_view name) const {
    std::wstring wide = wideOf(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = dispatch_->GetIDsOfNames(IID_NULL, names, 1, kAutomationLocale, &id);
    if (SUCCEEDED(found)) return id;
    // Script objects (VBScript's classes) answer names only through IDispatchEx.
    if (found == E_NOTIMPL) return dispatchExIdOf(wide);
    return std::nullopt;
  }

  std::optional<DispId> dispatchExIdOf(std::wstring& name) const {
    ComRef<IDispatchEx> extended;
    if (FAILED(dispatch_->QueryInterface(__uuidof(IDispatchEx), extended.putVoid()))) return std::nullopt;
    BSTR text = SysAllocString(name.c_str());
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = text ? extended->GetDispID(text, fdexNameCaseInsensitive, &id) : E_OUTOFMEMORY;
    SysFreeString(text);
    if (FAILED(found)) return std::nullopt;
    return id;
  }

  // A missing argument and the new value of a put go by value, the rest by reference. For a put
  // with an index and a value, the index is by reference and the value is not. Invoke asks this
  // again after the call, so the answer must not depend on anything the call changes.
  static bool byReference(std::span<const Variant> args, std::size_t i, bool put) {
    return !args[i].isMissing() && !(put && i + 1 == args.size());
  }

  ComRef<IDispatch> dispatch_;
  std::mutex knownMutex_;
  std::vector<std::pair<std::string, DispId>> known_;
};

// ---- our Dispatch as an IDispatch ----------------------------------------------

std::function<void()>& callObserver() {
  // Empty until observeComCalls sets it, which is why Invoke tests it before calling.
  static std::function<void()> observer;
  return observer;
}

// Both types keep their pointer in the same union, and IDispatch derives from IUnknown, so
// unchanged can compare either through punkVal.
bool isObject(const VARIANT& value) { return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN; }

// Whether a by-reference argument still holds what the callee was given: a
// value that only changed its type (a date read as a Double) stays as it was.
bool unchanged(const Variant& now, const VARIANT& passed) {
  OwnedVariant before;
  // A value that can't be copied counts as changed, so writeBack goes on to store the new one.
  if (FAILED(VariantCopyInd(&before.value, const_cast<VARIANT*>(&passed)))) return false;  // only read
  const OwnedVariant after(toVariant(now));
  // Objects are compared by identity. A type that differs, or just one side being an object,
  // counts as a change.
  if (isObject(before.value) || isObject(after.value))
    return before.value.vt == after.value.vt && before.value.punkVal == after.value.punkVal;
  // VarCmp answers VARCMP_NULL when either side is Null, so two Nulls would not come out as equal;
  // their types settle it here.
  if (before.value.vt == VT_NULL || after.value.vt == VT_NULL) return before.value.vt == after.value.vt;
  // The comparison works across types: a date of day 2 equals the Double 2.0. An error result is
  // not VARCMP_EQ, so values that can't be compared count as changed.
  return VarCmp(&before.value, const_cast<VARIANT*>(&after.value), kAutomationLocale, 0) ==
         static_cast<HRESULT>(VARCMP_EQ);
}

class ComServer;

// The COM object that stands for each of our Dispatch objects, so that one
// object keeps one identity while its COM object lives.
class ServerTable {
 public:
  // The returned pointer carries a new reference that belongs to the caller.
  IDispatch* serverOf(const ObjectRef& object);
  void forget(const ComServer* server, const Dispatch* object);

 private:
  std::mutex mutex_;
  // The pointers hold no reference, so the table doesn't keep a COM object alive. An entry's key
  // stays valid because the ComServer holds its object until after forget has run.
  std::unordered_map<const Dispatch*, ComServer*> servers_;
};

// Never destroyed: COM objects may be released after static destruction began.
ServerTable& serverTable() {
  static ServerTable* table = new ServerTable;
  return *table;
}

class ComServer final : public ComImplementation<AlsoAnswers<>, IDispatch> {
 public:
  explicit ComServer(ObjectRef object) : object_(std::move(object)) {}

  const ObjectRef& object() const { return object_; }

  // Also answers as the very object behind it (kOwnDispatch).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out || !IsEqualIID(iid, kOwnDispatch)) return ComImplementation::QueryInterface(iid, out);
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    // A count of zero tells clients there is no type information, so they look names up through
    // GetIDsOfNames.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }

  // Named arguments are unknown: every name after the member's gets DISPID_UNKNOWN.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids || count == 0) return E_INVALIDARG;
    try {
      const std::optional<DispId> id = object_->GetIDOfName(utf8Of(names[0]));
      // All ids are filled in before the member's own is set. For two names of which the first is
      // a known member, the caller gets its id, then DISPID_UNKNOWN, and the result
      // DISP_E_UNKNOWNNAME.
      for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
      if (id) ids[0] = *id;
      return id && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return DISP_E_UNKNOWNNAME;
    }
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    std::vector<Variant> args;
    if (const HRESULT read = readInvokeArguments(params, put, args, argumentError); FAILED(read)) return read;
    try {
      Variant returned = call(id, flags, put, args);
      writeBack(*params, args);
      if (result) *result = toVariant(returned);
      if (callObserver()) callObserver()();
      return S_OK;
    } catch (const AutomationError& error) {
      return reportException(error, exception);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

 private:
  // The table may find it until now, but no longer takes a reference to it.
  ~ComServer() override { serverTable().forget(this, object_.get()); }

  // A call that may be either kind is tried as the one its flags name first; a
  // member that is not that kind raises 438 before it has any effect.
  Variant call(DISPID id, WORD flags, bool put, std::span<Variant> args) {
    // A put is not retried as another kind.
    if (put) return object_->Invoke(id, InvokeKind::PropertyPut, args);
    // When the flags name both kinds, the property is tried first and the method second. A call
    // flagged only as a method still gets its second try as a property.
    const bool getFirst = (flags & DISPATCH_PROPERTYGET) != 0;
    const InvokeKind first = getFirst ? InvokeKind::PropertyGet : InvokeKind::Method;
    try {
      return object_->Invoke(id, first, args);
    } catch (const AutomationError& error) {
      // Any other error comes from a member that did run, so it is passed on; a second try could
      // repeat its effects.
      if (error.Number() != static_cast<std::int32_t>(RuntimeError::ObjectDoesntSupport)) throw;
    }
    return object_->Invoke(id, getFirst ? InvokeKind::Method : InvokeKind::PropertyGet, args);
  }

  // Undoes the reversal of readArguments and stores only into by-reference slots whose value
  // really changed, so an untouched argument keeps the caller's type.
  static void writeBack(DISPPARAMS& params, std::span<const Variant> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      VARIANT& passed = params.rgvarg[args.size() - 1 - i];
      if ((passed.vt & VT_BYREF) && !unchanged(args[i], passed)) storeVariant(args[i], passed);
    }
  }

  // Keeps our object alive for as long as COM clients hold this server.
  ObjectRef object_;
};

IDispatch* ServerTable::serverOf(const ObjectRef& object) {
  const std::lock_guard lock(mutex_);
  const auto found = servers_.find(object.get());
  if (found != servers_.end() && found->second->addRefUnlessGone()) return found->second;
  auto* server = new ComServer(object);
  servers_[object.get()] = server;
  return server;
}

void ServerTable::forget(const ComServer* server, const Dispatch* object) {
  const std::lock_guard lock(mutex_);
  const auto found = servers_.find(object);
  // The entry may already belong to a newer server for the same object. If A is dying while
  // serverOf installs B, A's late call finds B here and must leave it in place.
  if (found != servers_.end() && found->second == server) servers_.erase(found);
}

}  // namespace

ComResult readInvokeArguments(const DISPPARAMS* params, bool put, std::vector<Variant>& args,
                              unsigned* argumentError) noexcept {
  if (const ComResult refused = dispatchParametersResult(params, put); refused < 0) return refused;
  const UINT count = params->cArgs;
  try {
    args.clear();
    args.reserve(count);
    for (UINT i = 0; i < count; ++i) {
      const UINT at = argumentIndex(count, i);
      try {
        args.push_back(fromVariant(params->rgvarg[at]));
      } catch (const AutomationError& error) {
        if (argumentError) *argumentError = at;
        return resultOfErrorNumber(error.Number());  // 13 as DISP_E_TYPEMISMATCH
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

ObjectRef dispatchOf(IDispatch* dispatch) {
  if (!dispatch) return nullptr;
  ComRef<IDispatch> own;
  if (SUCCEEDED(dispatch->QueryInterface(kOwnDispatch, own.putVoid())) && own)
    return static_cast<ComServer*>(own.get())->object();
  return std::make_shared<ComObjectDispatch>(dispatch);
}

// Replaces the previous observer; an empty function switches observing off.
void observeComCalls(std::function<void()> observer) { callObserver() = std::move(observer); }

IDispatch* comDispatchOf(const ObjectRef& object) {
  if (!object) return nullptr;
  if (const auto* client = dynamic_cast<const ComObjectDispatch*>(object.get())) {
    return ComRef<IDispatch>::share(client->get()).release();
  }
  return serverTable().serverOf(object);
}

}  // namespace pixmura::platform
