/*
 * Lets model objects and COM objects call each other late-bound. ModelObject presents a model
 * object as an IDispatch, and ComDispatch presents an IDispatch as a model object. comObjectOf and
 * modelObjectOf choose the wrapper and unwrap an object that is already wrapped, so one that
 * crosses over and comes back keeps its identity. Calls convert their arguments, copy by-reference
 * changes back, and translate errors between exceptions and HRESULTs. The table of COM objects and
 * the call observer are static and unlocked, relying on the apartment's single thread.
 */
#include "host/windows/object_bridge.hpp"

#include <optional>
#include <unordered_map>
#include <vector>

#include "host/windows/com_errors.hpp"
#include "host/windows/com_object.hpp"
#include "host/windows/com_ref.hpp"
#include "host/windows/com_values.hpp"
#include "host/windows/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host::windows {

namespace {

using platform::InvokeKind;
using platform::ObjectRef;
using platform::Variant;

// Answered only by the COM objects that stand for model objects.
constexpr IID kModelObjectIid = {
    0xeb0c9d81, 0x06ec, 0x4b3a, {0x82, 0x1b, 0x5d, 0x64, 0x11, 0xf0, 0x18, 0xfe}};

constexpr auto kNotSupported =
    static_cast<std::int32_t>(platform::RuntimeError::ObjectDoesntSupport);

class ModelObject;

// Set by observeCalls and run after each call into a ModelObject that succeeds; a failed call does
// not reach it.
std::function<void()>& callObserver() {
  static std::function<void()> observer;
  return observer;
}

// The COM object of each model object that has one.
std::unordered_map<const platform::Dispatch*, ModelObject*>& comObjects() {
  // The pointers hold no reference. An entry is added by the ModelObject's constructor and erased
  // by its destructor. In between, that object's own ObjectRef keeps the model object alive, so
  // the address used as key cannot be reused.
  static std::unordered_map<const platform::Dispatch*, ModelObject*> objects;
  return objects;
}

// The arguments of a call in declaration order (DISPPARAMS holds them last first).
std::vector<Variant> argumentsOf(const DISPPARAMS& params) {
  std::vector<Variant> args;
  args.reserve(params.cArgs);
  // For a call f(a, b), rgvarg[0] is b and rgvarg[1] is a; counting i from 2 down to 1 gives a,
  // then b.
  for (UINT i = params.cArgs; i > 0; --i) args.push_back(fromComVariant(params.rgvarg[i - 1]));
  return args;
}

bool isObject(const VARIANT& value) { return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN; }

// Whether a by-reference argument still holds what the callee was given: a
// value that only changed its type (a date read as a Double) is left as it was.
bool unchanged(const Variant& now, const VARIANT& passed) {
  OwnedVariant before;
  OwnedVariant after;
  // If the value referred to cannot be copied, it counts as changed and storeComVariant is tried.
  if (FAILED(VariantCopyInd(&before.value, const_cast<VARIANT*>(&passed)))) return false;
  toComVariant(now, after.value);
  // Objects are compared by pointer, not by content. Dispatch and unknown pointers share the same
  // place in the union, so punkVal reads either.
  if (isObject(before.value) || isObject(after.value))
    return before.value.vt == after.value.vt && before.value.punkVal == after.value.punkVal;
  // VarCmp gives VARCMP_NULL when either side is Null, even if both are, so two Nulls would look
  // different without this test.
  if (before.value.vt == VT_NULL || after.value.vt == VT_NULL)
    return before.value.vt == after.value.vt;
  return VarCmp(&before.value, &after.value, kAutomationLocale, 0) ==
         static_cast<HRESULT>(VARCMP_EQ);
}

// What the callee changed in by-reference arguments goes back to the caller.
void storeBack(const std::vector<Variant>& args, DISPPARAMS& params) {
  for (UINT i = 0; i < params.cArgs; ++i) {
    // args runs in declaration order and rgvarg backwards: with three arguments, args[0] belongs
    // to rgvarg[2].
    VARIANT& passed = params.rgvarg[params.cArgs - 1 - i];
    if ((passed.vt & VT_BYREF) && !unchanged(args[i], passed)) storeComVariant(args[i], passed);
  }
}

// A property put names its new value DISPID_PROPERTYPUT by convention, so that single name is
// accepted; other named arguments are refused.
bool onlyPropertyPutNamed(const DISPPARAMS& params, WORD flags) {
  if (params.cNamedArgs == 0) return true;
  return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && params.cNamedArgs == 1 &&
         params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
}

class ModelObject final : public ComObject<IDispatch> {
 public:
  // The COM object of the model object...
  explicit ModelObject(ObjectRef object) : object_(std::move(object)) {
    // Only this constructor registers the object. An event sink made by the other one stays out of
    // the table, so comObjectOf does not hand it out as the model object's usual COM object.
    comObjects()[object_.get()] = this;
  }
  // ...or one of its own for a connection, answering as the event interface too.
  ModelObject(ObjectRef sink, const IID& events) : object_(std::move(sink)), events_(events) {}

  const ObjectRef& object() const { return object_; }

  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    // The first name is the member and the rest are its parameters. Those keep DISPID_UNKNOWN, so
    // asking for more than one name fails even when the member itself is found.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (count == 0) return S_OK;
    try {
      const auto id = object_->GetIDOfName(utf8Of(names[0]));
      if (!id) return DISP_E_UNKNOWNNAME;
      ids[0] = *id;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;  // the members take no named arguments
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* info, UINT*) override {
    if (!params) return E_POINTER;
    if (!onlyPropertyPutNamed(*params, flags)) return DISP_E_NONAMEDARGS;
    try {
      std::vector<Variant> args = argumentsOf(*params);
      const Variant value = call(id, flags, args);
      // The callee may have changed args in place, so they are written back before the result is
      // stored.
      storeBack(args, *params);
      if (result) {
        VariantInit(result);
        toComVariant(value, *result);
      }
      // The test is needed because calling an empty std::function throws, and the handler below
      // would then report a completed call as failed.
      if (callObserver()) callObserver()();
      return S_OK;
    } catch (...) {
      return reportFailure(std::current_exception(), info);
    }
  }

 private:
  ~ModelObject() override {
    // A sink may stand for a model object that also has a registered COM object. Erasing by
    // address without this test would remove that other object's entry.
    if (!events_) comObjects().erase(object_.get());
  }

  void* otherInterface(REFIID iid) override {
    const bool answers = iid == kModelObjectIid || (events_ && iid == *events_);
    return answers ? static_cast<IDispatch*>(this) : nullptr;
  }

  Variant call(DISPID id, WORD flags, std::vector<Variant>& args) {
    // A put has no fallback: it goes to the model as PropertyPut, whichever of the two put flags
    // was given.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
      return object_->Invoke(id, InvokeKind::PropertyPut, args);
    // Callers may set the method and get flags together, because the syntax does not tell a call
    // from a read. With both set, the get is tried first and the method second; with the method
    // flag alone, the order is reversed. Only the error for an unsupported member leads to the
    // second try; others go straight to the caller.
    const bool getFirst = flags & DISPATCH_PROPERTYGET;
    const InvokeKind first = getFirst ? InvokeKind::PropertyGet : InvokeKind::Method;
    const InvokeKind second = getFirst ? InvokeKind::Method : InvokeKind::PropertyGet;
    try {
      return object_->Invoke(id, first, args);
    } catch (const platform::AutomationError& e) {
      if (e.Number() != kNotSupported) throw;
    }
    return object_->Invoke(id, second, args);
  }

  ObjectRef object_;
  std::optional<IID> events_;
};

// A COM object called late-bound by the model.
class ComDispatch final : public platform::Dispatch {
 public:
  explicit ComDispatch(IDispatch* object) : object_(ComRef<IDispatch>::share(object)) {}

  IDispatch* object() const { return object_.get(); }

  std::optional<platform::DispId> GetIDOfName(std::string_view name) override {
    std::wstring wide = wideOf(name);
    LPOLESTR names[] = {wide.data()};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT result = object_->GetIDsOfNames(IID_NULL, names, 1, kAutomationLocale, &id);
    // An unknown name is an ordinary answer and becomes nullopt; other failures go through
    // checkResult.
    if (result == DISP_E_UNKNOWNNAME || result == DISP_E_MEMBERNOTFOUND) return std::nullopt;
    checkResult(result);
    return id;
  }

  Variant Invoke(platform::DispId id, InvokeKind kind, std::span<Variant> args) override {
    const std::size_t count = args.size();
    const bool put = kind == InvokeKind::PropertyPut;
    // values owns the converted arguments. passed only refers to them or holds plain bitwise
    // copies, so it must not be cleared, and values must outlive the call.
    std::vector<OwnedVariant> values(count);
    std::vector<VARIANT> passed(count);
    for (std::size_t i = 0; i < count; ++i) {
      toComVariant(args[i], values[i].value);
      // For a put with (index, v), count is 2: index goes by reference into passed[1] and v by
      // value into passed[0], where IDispatch expects the new value.
      VARIANT& slot = passed[count - 1 - i];
      if (args[i].isMissing() || (put && i + 1 == count)) {
        slot = values[i].value;  // by value: the callee only reads it
      } else {
        slot.vt = VT_BYREF | VT_VARIANT;
        slot.pvarVal = &values[i].value;
      }
    }
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{passed.data(), put ? &putId : nullptr, static_cast<UINT>(count),
                      put ? 1u : 0u};
    OwnedVariant result;
    EXCEPINFO info{};
    UINT argumentError = 0;
    const HRESULT outcome =
        object_->Invoke(id, IID_NULL, kAutomationLocale, static_cast<WORD>(kind), &params,
                        &result.value, &info, &argumentError);
    // Read back before the outcome is checked, so args show what the callee wrote even when the
    // call failed. Slots passed by value are skipped.
    for (std::size_t i = 0; i < count; ++i)
      if (passed[count - 1 - i].vt == (VT_BYREF | VT_VARIANT))
        args[i] = fromComVariant(values[i].value);
    checkCall(outcome, info);
    return fromComVariant(result.value);
  }

 private:
  ComRef<IDispatch> object_;
};

}  // namespace

// The caller owns one reference on every path: the first two add one, and a new ModelObject starts
// with a count of one. Returning the registered object gives COM callers the same pointer each
// time while it lives.
IDispatch* comObjectOf(const ObjectRef& object) {
  if (!object) return nullptr;
  if (IDispatch* com = comObjectBehind(object)) {
    com->AddRef();
    return com;
  }
  const auto known = comObjects().find(object.get());
  if (known != comObjects().end()) {
    known->second->AddRef();
    return known->second;
  }
  return new ModelObject(object);
}

void observeCalls(std::function<void()> observer) { callObserver() = std::move(observer); }

// Makes a new object on each call, with its one reference belonging to the caller.
IDispatch* eventSinkOf(const ObjectRef& sink, const IID& events) {
  return new ModelObject(sink, events);
}

ObjectRef modelObjectOf(IDispatch* object) {
  if (!object) return nullptr;
  IDispatch* model = nullptr;
  // Only a ModelObject answers this private interface, which is what makes the downcast valid. The
  // query added a reference, released once the ObjectRef has been copied out.
  if (SUCCEEDED(object->QueryInterface(kModelObjectIid, reinterpret_cast<void**>(&model)))) {
    ObjectRef found = static_cast<ModelObject*>(model)->object();
    model->Release();
    return found;
  }
  // Each call makes a new wrapper with its own reference, so two wrappers of one COM object are
  // different ObjectRefs with the same IDispatch behind them.
  return std::make_shared<ComDispatch>(object);
}

// The pointer is borrowed and lasts as long as the wrapper holds it; a caller that keeps it must
// add a reference, as comObjectOf does. A null object or a native model object gives null.
IDispatch* comObjectBehind(const ObjectRef& object) {
  const auto* com = dynamic_cast<const ComDispatch*>(object.get());
  return com ? com->object() : nullptr;
}

}  // namespace pixmura::host::windows
