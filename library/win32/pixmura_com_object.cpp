#include "library/win32/pixmura_com_object.hpp"

#include <oleauto.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "core/control/by_reference.hpp"
#include "core/control/pixmura_dispatch.hpp"
#include "core/control/type_library.hpp"
#include "library/win32/com_arguments.hpp"
#include "pixmura/platform/automation/argument_error.hpp"
#include "platform/com/com_boundary.hpp"
#include "platform/com/dispatch_parameters.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/hosting/app_info.hpp"

#pragma push_macro("LoadBitmap")
#undef LoadBitmap

namespace pixmura::win32 {

namespace {

using platform::InvokeKind;

using typelib::MemberKind;

// A member's name written at the vtable call that stands for it.
template <std::size_t N>
struct MemberName {
  constexpr MemberName(const char (&text)[N]) { std::copy_n(text, N, chars); }  // implicit: a literal converts
  constexpr std::string_view view() const { return {chars, N - 1}; }
  char chars[N];
};

// The table entry of a vtable call's member, looked up on its first call only.
template <MemberName Name, MemberKind Kind>
const typelib::Member& entryOf() {
  static const typelib::Member& member = *typelib::findMember(*typelib::dispIdOfName(Name.view()), Kind);
  return member;
}

InvokeKind kindOf(const typelib::Member& member) {
  switch (member.kind) {
    case typelib::MemberKind::PropertyGet: return InvokeKind::PropertyGet;
    case typelib::MemberKind::PropertyPut: return InvokeKind::PropertyPut;
    case typelib::MemberKind::Method: break;
  }
  return InvokeKind::Method;
}

void resultInto(VARIANT_BOOL* result, const platform::Variant& value) { *result = comBoolean(value.toBoolean()); }
void resultInto(::OrderConstants* result, const platform::Variant& value) {
  *result = static_cast<::OrderConstants>(value.toLong());
}

// The member a call's flags name: a put, else the method or the property get
// the caller allows, the method first.
const typelib::Member* memberOf(DISPID id, WORD flags) {
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return typelib::findMember(id, MemberKind::PropertyPut);
  const typelib::Member* method = (flags & DISPATCH_METHOD) ? typelib::findMember(id, MemberKind::Method) : nullptr;
  if (method || !(flags & DISPATCH_PROPERTYGET)) return method;
  return typelib::findMember(id, MemberKind::PropertyGet);
}

// The COM arguments in declaration order: the one at position i of a call.
VARIANT& passedAt(DISPPARAMS& params, std::size_t i) {
  return params.rgvarg[platform::argumentIndex(params.cArgs, static_cast<unsigned>(i))];
}

// A parameter the member writes takes a reference only of a type it can hold
// a Long: refused before the call, as OLE's dispatch refuses it.
HRESULT refusedReference(const typelib::Member& member, DISPPARAMS& params, UINT* argumentError) {
  for (std::size_t i = 0; i < params.cArgs && i < member.parameters.size(); ++i) {
    const VARTYPE type = passedAt(params, i).vt;
    const bool fits = !(type & VT_BYREF) || type == (VT_BYREF | VT_I4) || type == (VT_BYREF | VT_VARIANT);
    if (member.parameters[i].written && !fits) {
      if (argumentError) *argumentError = platform::argumentIndex(params.cArgs, static_cast<unsigned>(i));
      return DISP_E_TYPEMISMATCH;
    }
  }
  return S_OK;
}

// Whether the member stored a value in the argument: the dispatch hands back a
// Long only when it does.
bool stored(const platform::Variant& before, const platform::Variant& after) {
  using platform::VariantType;
  if (after.type() != VariantType::Long) return false;
  return before.type() != VariantType::Long || before.toLong() != after.toLong();
}

bool writesArguments(const typelib::Member& member) {
  return std::any_of(member.parameters.begin(), member.parameters.end(),
                     [](const typelib::Parameter& parameter) { return parameter.written; });
}

// What the member stored goes to the caller's variable; an argument passed by
// value is the caller's and stays untouched.
void storeWritten(const typelib::Member& member, DISPPARAMS& params, std::span<const platform::Variant> before,
                  std::span<const platform::Variant> after) {
  for (std::size_t i = 0; i < after.size() && i < member.parameters.size(); ++i) {
    VARIANT& passed = passedAt(params, i);
    if (member.parameters[i].written && (passed.vt & VT_BYREF) && stored(before[i], after[i]))
      platform::storeVariant(after[i], passed);
  }
}

// The parameter's position in the declaration; past the end for none.
std::size_t positionOf(std::span<const typelib::Parameter> parameters, std::string_view parameter) {
  std::size_t i = 0;
  while (i < parameters.size() && parameters[i].name != parameter) ++i;
  return i;
}

// A vtable call's parameters; only methods store into their arguments.
std::span<const typelib::Parameter> storedParameters(const typelib::Member& member) {
  if (member.kind != MemberKind::Method) return {};
  return member.parameters;
}

// Stores value in the argument at position i, when the call has one there.
template <typename... Arguments>
void writeBackAt([[maybe_unused]] std::size_t i, [[maybe_unused]] const platform::Variant& value,
                 Arguments*... arguments) {
  [[maybe_unused]] std::size_t at = 0;
  ((at++ == i ? writeBack(arguments, value) : void()), ...);
}

// While a call runs, what its member stores in a by-reference argument goes
// straight to the caller's variable; a nested call's publisher stands in for it.
// The site's publisher holds only this object's address, so setting it up
// allocates nothing.
template <typename Store>
class Publishing {
 public:
  Publishing(PixmuraSite& site, std::span<const typelib::Parameter> parameters, Store store)
      : site_(site),
        parameters_(parameters),
        store_(std::move(store)),
        previous_(site.publishTo([this](std::string_view parameter, const platform::Variant& value) {
          if (const std::size_t i = positionOf(parameters_, parameter); i < parameters_.size()) store_(i, value);
        })) {}
  ~Publishing() { site_.publishTo(std::move(previous_)); }
  Publishing(const Publishing&) = delete;
  Publishing& operator=(const Publishing&) = delete;

 private:
  PixmuraSite& site_;
  std::span<const typelib::Parameter> parameters_;
  Store store_;
  PixmuraSite::Publisher previous_;
};

}  // namespace

// The type library resource of the library's own file, not the registered one:
// the instance answers as the library it comes from was built.
HRESULT PixmuraComObject::loadOwnTypes(Types& types) noexcept {
  try {
    const std::wstring file = platform::wideOf(platform::App::LibraryFile());
    HRESULT result = LoadTypeLibEx(file.c_str(), REGKIND_NONE, types.library.put());
    if (SUCCEEDED(result)) result = types.library->GetTypeInfoOfGuid(IID__Pixmura, types.defaultInterface.put());
    if (SUCCEEDED(result)) result = types.library->GetTypeInfoOfGuid(DIID___Pixmura, types.events.put());
    return result;
  } catch (...) {
    return platform::reportCurrentException(IID__Pixmura);
  }
}

// Never released: the process may end after COM is gone. A failed read is
// tried again by the next instance.
HRESULT PixmuraComObject::ownTypes(const Types*& types) noexcept {
  static std::mutex reading;
  static const Types* loaded = nullptr;
  const std::lock_guard lock(reading);
  if (!loaded) {
    auto* fresh = new (std::nothrow) Types;
    if (!fresh) return E_OUTOFMEMORY;
    if (const HRESULT result = loadOwnTypes(*fresh); FAILED(result)) {
      delete fresh;
      return result;
    }
    loaded = fresh;
  }
  types = loaded;
  return S_OK;
}

// Creating an instance allocates (the control, its site, its connection
// points): under memory pressure that answers E_OUTOFMEMORY, never lets
// bad_alloc into the client.
HRESULT PixmuraComObject::create(REFIID iid, void** object) noexcept {
  if (!object) return E_POINTER;
  *object = nullptr;
  const Types* types = nullptr;
  const HRESULT loaded = ownTypes(types);
  if (FAILED(loaded)) return loaded;
  try {
    const auto instance = platform::ComRef<_Pixmura>::adopt(new PixmuraComObject(*types));
    return instance->QueryInterface(iid, object);
  } catch (...) {
    return platform::reportCurrentException(IID__Pixmura);
  }
}

PixmuraComObject::PixmuraComObject(const Types& types)
    : types_(types),
      events_(*this, DIID___Pixmura, *types_.events.get(), control_.ProgressEvents()),
      notifications_(*this),
      site_(std::make_shared<PixmuraSite>(notifications_)) {
  control_.SetSite(site_);
  control_.UserControl_Initialize();
}

PixmuraComObject::~PixmuraComObject() {
  InPlaceDeactivate();
  control_.UserControl_Terminate();
}

template <typename... Arguments>
HRESULT PixmuraComObject::call(const typelib::Member& member, Arguments*... arguments) noexcept {
  // The instance stays alive through a call: a sink or a message pumped
  // meanwhile may release the caller's last reference.
  const auto held = platform::ComRef<_Pixmura>::share(this);
  return platform::guardedCall(IID__Pixmura, [&] {
    std::array<platform::Variant, sizeof...(Arguments)> values{argumentOf(arguments)...};
    const Publishing publishing(*site_, storedParameters(member), [&](std::size_t i, const platform::Variant& value) {
      writeBackAt(i, value, arguments...);
    });
    keepingWhatIsLeft(
        values,
        [&](auto& left) {
          std::size_t i = 0;
          (writeBack(arguments, left[i++]), ...);
        },
        [&] { invokePixmura(control_, member.dispId, kindOf(member), values); });
  });
}

template <typename Result>
HRESULT PixmuraComObject::get(const typelib::Member& member, Result* result) noexcept {
  if (!result) return E_POINTER;
  return platform::guardedCall(IID__Pixmura, [&] {
    resultInto(result, invokePixmura(control_, member.dispId, InvokeKind::PropertyGet, {}));
  });
}

// ---- IDispatch, answered from the type library

STDMETHODIMP PixmuraComObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  types_.defaultInterface->AddRef();
  *info = types_.defaultInterface.get();
  return S_OK;
}

STDMETHODIMP PixmuraComObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  return types_.defaultInterface->GetIDsOfNames(names, count, ids);
}

STDMETHODIMP PixmuraComObject::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                      VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (result) VariantInit(result);
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  std::vector<platform::Variant> args;
  if (const HRESULT read = platform::readInvokeArguments(params, put, args, argumentError); FAILED(read))
    return read;
  const typelib::Member* member = memberOf(id, flags);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  if (const HRESULT refused = refusedReference(*member, *params, argumentError); FAILED(refused)) return refused;
  // The instance stays alive through a call: a sink or a message pumped
  // meanwhile may release the caller's last reference.
  const auto held = platform::ComRef<_Pixmura>::share(this);
  SetErrorInfo(0, nullptr);  // a client may read the error object of this call
  return invokeMember(*member, *params, args, result, exception, argumentError);
}

HRESULT PixmuraComObject::invokeMember(const typelib::Member& member, DISPPARAMS& params,
                                       std::vector<platform::Variant>& args, VARIANT* result, EXCEPINFO* exception,
                                       UINT* argumentError) noexcept {
  try {
    // Only a member that writes an argument needs what it was given.
    const std::vector<platform::Variant> before =
        writesArguments(member) ? args : std::vector<platform::Variant>{};
    const Publishing publishing(*site_, member.parameters, [&](std::size_t i, const platform::Variant& value) {
      if (i < params.cArgs && (passedAt(params, i).vt & VT_BYREF)) platform::storeVariant(value, passedAt(params, i));
    });
    HRESULT outcome = S_OK;
    try {
      const platform::Variant returned = invokePixmura(control_, member.dispId, kindOf(member), args);
      if (result && member.result) *result = platform::toVariant(returned);
    } catch (const platform::ArgumentError& error) {
      if (argumentError) *argumentError = platform::argumentIndex(params.cArgs, static_cast<unsigned>(error.position()));
      return platform::resultOfErrorNumber(error.Number());
    } catch (const platform::AutomationError& error) {
      platform::reportCurrentException(IID__Pixmura);
      outcome = platform::reportException(error, exception);
    }
    storeWritten(member, params, before, args);
    return outcome;
  } catch (...) {
    return platform::reportCurrentException(IID__Pixmura);
  }
}

// ---- _Pixmura

STDMETHODIMP PixmuraComObject::Refresh() { return call(entryOf<"Refresh", MemberKind::Method>()); }

STDMETHODIMP PixmuraComObject::LoadBitmap(short* BitmapNumber, BSTR* BitmapFilename) {
  return call(entryOf<"LoadBitmap", MemberKind::Method>(), BitmapNumber, BitmapFilename);
}

STDMETHODIMP PixmuraComObject::LoadSprite(short* SpriteNumber, BSTR* SpriteFilename, BSTR* MaskFilename) {
  return call(entryOf<"LoadSprite", MemberKind::Method>(), SpriteNumber, SpriteFilename, MaskFilename);
}

STDMETHODIMP PixmuraComObject::ConvertToSprite(BSTR* BitmapFilename, BSTR* SpriteFilename, LONG* TransperentRGB,
                                               VARIANT_BOOL* UseFirstColor) {
  return call(entryOf<"ConvertToSprite", MemberKind::Method>(), BitmapFilename, SpriteFilename, TransperentRGB,
              UseFirstColor);
}

STDMETHODIMP PixmuraComObject::ShowBitmap(short* BitmapNumber, LONG* x, LONG* y) {
  return call(entryOf<"ShowBitmap", MemberKind::Method>(), BitmapNumber, x, y);
}

STDMETHODIMP PixmuraComObject::ShowSprite(short* SpriteNumber, LONG* x, LONG* y) {
  return call(entryOf<"ShowSprite", MemberKind::Method>(), SpriteNumber, x, y);
}

STDMETHODIMP PixmuraComObject::RemoveBitmap(short* BitmapNumber) {
  return call(entryOf<"RemoveBitmap", MemberKind::Method>(), BitmapNumber);
}

STDMETHODIMP PixmuraComObject::RemoveSprite(short* SpriteNumber) {
  return call(entryOf<"RemoveSprite", MemberKind::Method>(), SpriteNumber);
}

STDMETHODIMP PixmuraComObject::UnloadBitmap(short* BitmapNumber) {
  return call(entryOf<"UnloadBitmap", MemberKind::Method>(), BitmapNumber);
}

STDMETHODIMP PixmuraComObject::UnloadSprite(short* SpriteNumber) {
  return call(entryOf<"UnloadSprite", MemberKind::Method>(), SpriteNumber);
}

STDMETHODIMP PixmuraComObject::DrawBitmap(short* BitmapNumber, LONG* x, LONG* y) {
  return call(entryOf<"DrawBitmap", MemberKind::Method>(), BitmapNumber, x, y);
}

STDMETHODIMP PixmuraComObject::DrawSprite(short* SpriteNumber, LONG* x, LONG* y) {
  return call(entryOf<"DrawSprite", MemberKind::Method>(), SpriteNumber, x, y);
}

STDMETHODIMP PixmuraComObject::get_Enabled(VARIANT_BOOL* Value) {
  return get(entryOf<"Enabled", MemberKind::PropertyGet>(), Value);
}

STDMETHODIMP PixmuraComObject::put_Enabled(VARIANT_BOOL Value) {
  return call(entryOf<"Enabled", MemberKind::PropertyPut>(), &Value);
}

STDMETHODIMP PixmuraComObject::SetNewObject(IDispatch** NewObject) {
  return call(entryOf<"SetNewObject", MemberKind::Method>(), NewObject);
}

STDMETHODIMP PixmuraComObject::About() { return call(entryOf<"About", MemberKind::Method>()); }

STDMETHODIMP PixmuraComObject::get_SpriteOrder(::OrderConstants* Value) {
  return get(entryOf<"SpriteOrder", MemberKind::PropertyGet>(), Value);
}

STDMETHODIMP PixmuraComObject::put_SpriteOrder(::OrderConstants Value) {
  LONG value = Value;
  return call(entryOf<"SpriteOrder", MemberKind::PropertyPut>(), &value);
}

STDMETHODIMP PixmuraComObject::TransferBitmap(short* BitmapNumber, IPictureDisp** Bitmap) {
  return call(entryOf<"TransferBitmap", MemberKind::Method>(), BitmapNumber, Bitmap);
}

STDMETHODIMP PixmuraComObject::TransferSprite(short* SpriteNumber, IPictureDisp** Sprite, IPictureDisp** Mask) {
  return call(entryOf<"TransferSprite", MemberKind::Method>(), SpriteNumber, Sprite, Mask);
}

// ---- errors, events and class information

STDMETHODIMP PixmuraComObject::InterfaceSupportsErrorInfo(REFIID iid) {
  return iid == IID__Pixmura ? S_OK : S_FALSE;
}

STDMETHODIMP PixmuraComObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  try {
    *points = connectionPointsEnumerator({&events_, &notifications_}).release();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

STDMETHODIMP PixmuraComObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  for (ConnectionPoint* candidate : {static_cast<ConnectionPoint*>(&events_), static_cast<ConnectionPoint*>(&notifications_)})
    if (candidate->iid() == iid) {
      candidate->AddRef();
      *point = candidate;
      return S_OK;
    }
  return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP PixmuraComObject::GetClassInfo(ITypeInfo** info) {
  if (!info) return E_POINTER;
  return types_.library->GetTypeInfoOfGuid(CLSID_Pixmura, info);
}

STDMETHODIMP PixmuraComObject::GetGUID(DWORD kind, GUID* guid) {
  if (!guid) return E_POINTER;
  if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *guid = DIID___Pixmura;
  return S_OK;
}

}  // namespace pixmura::win32

#pragma pop_macro("LoadBitmap")
