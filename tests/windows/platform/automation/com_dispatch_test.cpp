// Our Dispatch objects as IDispatch and COM's IDispatch objects as our Dispatch:
// names, argument order, by-reference arguments, errors and identity.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_boundary.hpp"
#include "platform/com/error_results.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/name_order.hpp"
#include "platform/automation/win32/owned_variant.hpp"
#include "tests/support/automation_expect.hpp"
#include "tests/support/pixel_grid.hpp"

namespace pixmura::testing {
namespace {

using platform::comDispatchOf;
using platform::dispatchOf;
using platform::DispId;
using platform::InvokeKind;
using platform::OwnedVariant;
using platform::Variant;

// The same numbers serve both sides: tests pass them to IDispatch::Invoke as DISPIDs and expect
// them back from GetIDsOfNames, so ids must cross the boundary unchanged.
constexpr DispId kWidth = 7;
constexpr DispId kScale = 8;
constexpr DispId kFail = 9;

// Width is a property (get and put); Scale(value, factor) a method that doubles
// its first argument in place and returns the product; Fail raises 1001 with
// all its fields; Refresh a method only.
class Shape final : public platform::Dispatch {
 public:
  // The comparison ignores case, and nullopt is what reaches a COM caller as DISP_E_UNKNOWNNAME.
  std::optional<DispId> GetIDOfName(std::string_view name) override {
    if (platform::namesEqual(name, "Width")) return kWidth;
    if (platform::namesEqual(name, "Scale")) return kScale;
    if (platform::namesEqual(name, "Fail")) return kFail;
    return std::nullopt;
  }
  Variant Invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
    // Recorded before anything is decided, so attempts that end in an error are listed too. The
    // tests on trying a second kind depend on this.
    calls.push_back(kind);
    if (id == kWidth && kind == InvokeKind::PropertyGet) return Variant::Long(width);
    if (id == kWidth && kind == InvokeKind::PropertyPut) {
      // The value put is the last argument in declaration order. A value that doesn't convert
      // raises the type mismatch here, before width changes.
      width = args.back().toLong();
      return {};
    }
    if (id == kScale && kind == InvokeKind::Method) {
      // The product is taken before the first argument is doubled: Scale(21, 3) returns 63 and
      // leaves 42 in the first argument.
      const double product = args[0].toDouble() * args[1].toDouble();
      args[0] = Variant::Long(args[0].toLong() * 2);
      return Variant::Double(product);
    }
    // Fails for whatever kind is asked, unlike the members above, which fall through to the error
    // below when the kind doesn't match.
    if (id == kFail)
      throw platform::AutomationError(1001, "PixmuraControl", "Bitmap Nr. 5 doesn't exist!",
                                      "C:\\lib\\PixmuraHelp.hlp", 40);
    // This error, number 438, says that the member isn't of the kind asked. It is what makes the
    // COM side try the other kind, and it leaves as DISP_E_MEMBERNOTFOUND when no kind fits.
    platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  }

  std::int32_t width = 120;
  std::vector<InvokeKind> calls;
};

// comDispatchOf hands its caller a reference of its own, and this deleter gives it back.
struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
using Held = std::unique_ptr<IDispatch, ComRelease>;

DISPID idOf(IDispatch* dispatch, const wchar_t* name) {
  // GetIDsOfNames takes pointers to writable text, so the literal is copied first. The id keeps
  // DISPID_UNKNOWN if the lookup fails.
  std::wstring text = name;
  LPOLESTR names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  return id;
}

// A VT_I4 owns nothing, so these values can be copied freely and need no VariantClear.
VARIANT longVariant(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

// ---- our Dispatch as an IDispatch ------------------------------------------------

TEST(ComDispatchOf, NamesAreLookedUpWithoutRegardToCase) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  EXPECT_EQ(idOf(dispatch.get(), L"wIDTH"), kWidth);
  std::wstring unknown = L"Height";
  std::wstring named = L"factor";
  std::wstring scale = L"Scale";
  LPOLESTR one[] = {unknown.data()};
  LPOLESTR two[] = {scale.data(), named.data()};
  // Starts as 0 so that the DISPID_UNKNOWN expected below must have been written by the call.
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, one, 1, 0x409, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  // Names after the first are those of the member's arguments. Shape has no ids for them, so the
  // call fails as a whole but still delivers the member's id.
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, two, 2, 0x409, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], kScale);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(ComDispatchOf, ArgumentsArriveInDeclarationOrderAndReferencesAreWrittenBack) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  // COM passes the last argument first: Scale(value, factor) is {factor, value}.
  OwnedVariant value(longVariant(21));
  LONG typed = 5;
  VARIANT byVariant;
  byVariant.vt = VT_BYREF | VT_VARIANT;
  byVariant.pvarVal = &value.value;
  VARIANT byLong;
  byLong.vt = VT_BYREF | VT_I4;
  byLong.plVal = &typed;
  // Runs Scale once through a reference to a whole VARIANT and once through a reference to a bare
  // LONG. Copying the VARIANT into args copies only its pointer, so writes still reach value and
  // typed.
  for (VARIANT* first : {&byVariant, &byLong}) {
    VARIANT args[] = {longVariant(3), *first};
    DISPPARAMS params{args, nullptr, 2, 0};
    OwnedVariant result;
    ASSERT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_METHOD, &params, &result.value, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.value.vt, VT_R8);
  }
  // 21 and 5 were each doubled in place. Both keep their type, the first because the new value is
  // a Long again, the second because a LONG is all the pointer can hold.
  EXPECT_EQ(value.value.vt, VT_I4);
  EXPECT_EQ(value.value.lVal, 42);
  EXPECT_EQ(typed, 10);
}

TEST(ComDispatchOf, APropertyPutTakesItsValueAsTheNamedArgument) {
  const auto shape = std::make_shared<Shape>();
  const Held dispatch(comDispatchOf(shape));
  VARIANT value = longVariant(640);
  // COM requires the new value of a put to carry this reserved id, so one argument is given and
  // that one is named.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  EXPECT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(shape->width, 640);
}

TEST(ComDispatchOf, AGetOrCallIsTriedAsTheGetFirst) {
  const auto shape = std::make_shared<Shape>();
  const Held dispatch(comDispatchOf(shape));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  OwnedVariant width;
  // Both flags together are what a caller sends when its syntax doesn't tell a property from a
  // call. Width answers the get, so no method attempt follows.
  ASSERT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &width.value, nullptr, nullptr), S_OK);
  EXPECT_EQ(width.value.lVal, 120);
  VARIANT args[] = {longVariant(2), longVariant(3)};
  DISPPARAMS two{args, nullptr, 2, 0};
  OwnedVariant product;
  ASSERT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &two, &product.value, nullptr, nullptr), S_OK);
  EXPECT_EQ(product.value.dblVal, 6.0);
  // The first entry is Width's get. The other two are Scale's: the get is refused with error 438,
  // and only then is the method called.
  EXPECT_EQ(shape->calls, (std::vector{InvokeKind::PropertyGet, InvokeKind::PropertyGet, InvokeKind::Method}));
}

// Either kind alone is tried as the other when the member is not of that kind,
// as script engines call a property in a statement or a method in an expression.
TEST(ComDispatchOf, AGetOrACallAloneIsTriedAsTheOtherKindToo) {
  const auto shape = std::make_shared<Shape>();
  const Held dispatch(comDispatchOf(shape));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  OwnedVariant width;
  ASSERT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_METHOD, &none, &width.value, nullptr, nullptr), S_OK);
  EXPECT_EQ(width.value.lVal, 120);
  VARIANT args[] = {longVariant(2), longVariant(3)};
  DISPPARAMS two{args, nullptr, 2, 0};
  OwnedVariant product;
  ASSERT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &two, &product.value, nullptr, nullptr), S_OK);
  EXPECT_EQ(product.value.dblVal, 6.0);
  // Width is refused as a method and then read; Scale is refused as a get and then called. The
  // kind that was asked for comes first in both pairs.
  EXPECT_EQ(shape->calls, (std::vector{InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyGet,
                                       InvokeKind::Method}));
}

// A by-reference argument that the callee read as another type (a date as a
// Double) and left alone keeps its type; one it changed takes the new value.
TEST(ComDispatchOf, AReferenceTheCalleeLeftAloneKeepsItsType) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  VARIANT date;
  VariantInit(&date);
  date.vt = VT_DATE;
  // As a Double this date reads 3.0, so it can serve as the factor without a conversion error.
  date.date = 3.0;
  VARIANT byDate;
  byDate.vt = VT_BYREF | VT_VARIANT;
  byDate.pvarVal = &date;
  VARIANT byValue = longVariant(3);
  VARIANT byReference;
  byReference.vt = VT_BYREF | VT_VARIANT;
  byReference.pvarVal = &byValue;
  VARIANT args[] = {byDate, byReference};  // Scale(value, factor): value doubles, factor stays
  DISPPARAMS params{args, nullptr, 2, 0};
  // The result pointer is null, so the product 9 is dropped and the call still succeeds; only the
  // written-back arguments are of interest.
  ASSERT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(date.vt, VT_DATE);
  EXPECT_EQ(date.date, 3.0);
  EXPECT_EQ(byValue.vt, VT_I4);
  EXPECT_EQ(byValue.lVal, 6);
}

TEST(ComDispatchOf, AnObserverHearsEveryCallThatReturns) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  int heard = 0;
  // The observer refers to the local counter and isn't tied to the dispatch object, so it must be
  // removed before the test returns. The checks up to the removal are EXPECT, not ASSERT, because
  // a fatal one would leave early with the observer still set.
  platform::observeComCalls([&heard] { ++heard; });
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  OwnedVariant width;
  EXPECT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &width.value, nullptr, nullptr), S_OK);
  EXPECT_NE(dispatch->Invoke(kFail, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
  // Only the get counted; the call that raised an error was not reported.
  EXPECT_EQ(heard, 1);
  platform::observeComCalls(nullptr);
  EXPECT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &width.value, nullptr, nullptr), S_OK);
  EXPECT_EQ(heard, 1);
}

TEST(ComDispatchOf, ErrorsLeaveWithAllTheirFields) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO exception{};
  // A fatal check, since the strings read below are filled in only when the call ends in
  // DISP_E_EXCEPTION, and a wstring can't be built from null.
  ASSERT_EQ(dispatch->Invoke(kFail, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, &exception, nullptr), DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A03E9));  // the control facility, 1001
  EXPECT_EQ(std::wstring(exception.bstrSource), L"PixmuraControl");
  EXPECT_EQ(std::wstring(exception.bstrDescription), L"Bitmap Nr. 5 doesn't exist!");
  EXPECT_EQ(std::wstring(exception.bstrHelpFile), L"C:\\lib\\PixmuraHelp.hlp");
  EXPECT_EQ(exception.dwHelpContext, 40u);
  // The strings of an EXCEPINFO belong to the caller that received it.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  // Without room for the exception, the result alone; an unknown member is OLE's own error.
  EXPECT_EQ(dispatch->Invoke(kFail, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            static_cast<HRESULT>(0x800A03E9));
  // No member of Shape has the id 99, so Invoke raises error 438, which comes out as this result
  // and not as an exception.
  EXPECT_EQ(dispatch->Invoke(99, IID_NULL, 0x409, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

// Script engines show an EXCEPINFO's scode as it is unless it lies in the
// control facility: 13 leaves there, not as DISP_E_TYPEMISMATCH.
TEST(ComDispatchOf, TheRuntimesErrorsLeaveInTheControlFacility) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  VARIANT value;
  value.vt = VT_BSTR;
  // Text that is no number: Shape's conversion to Long raises the type mismatch from inside the
  // put.
  value.bstrVal = SysAllocString(L"wide");
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&value, &named, 1, 1};
  EXCEPINFO exception{};
  EXPECT_EQ(dispatch->Invoke(kWidth, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &params, nullptr, &exception, nullptr),
            DISP_E_EXCEPTION);
  // The low word 0x000D is 13, the number of the type mismatch.
  EXPECT_EQ(exception.scode, static_cast<SCODE>(0x800A000D));
  EXPECT_EQ(std::wstring(exception.bstrDescription), L"Type mismatch");
  platform::clearException(exception);
  // The value was passed without VT_BYREF, so its string stayed the caller's to free.
  VariantClear(&value);
}

TEST(ComDispatchOf, RefusesNamedArgumentsOtherInterfacesAndArgumentsOfNoVariantType) {
  const Held dispatch(comDispatchOf(std::make_shared<Shape>()));
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 1);
  VARIANT arrayArgument;
  arrayArgument.vt = VT_ARRAY | VT_I4;
  arrayArgument.parray = array;
  // Last argument first, so the array at index 1 is Scale's first argument, value, and the 2 at
  // index 0 is the factor.
  VARIANT mixed[] = {longVariant(2), arrayArgument};
  DISPPARAMS withArray{mixed, nullptr, 2, 0};
  // Starts as a number that is no index here, so the 1 expected below must come from Invoke.
  UINT wrong = 99;
  EXPECT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_METHOD, &withArray, nullptr, nullptr, &wrong),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(wrong, 1u);  // counted as COM counts, last argument first
  // The array is freed once, through its own pointer; the VARIANT that carries it is not cleared.
  SafeArrayDestroy(array);
  VARIANT value = longVariant(1);
  // An ordinary argument id. The reserved id of a property put is the named argument the other
  // tests get through with.
  DISPID named = 3;
  DISPPARAMS params{&value, &named, 1, 1};
  EXPECT_EQ(dispatch->Invoke(kScale, IID_NULL, 0x409, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), DISP_E_NONAMEDARGS);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The interface id of Invoke is reserved and has to be IID_NULL, so even IID_IDispatch is turned
  // down.
  EXPECT_EQ(dispatch->Invoke(kWidth, IID_IDispatch, 0x409, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

TEST(ComDispatchOf, OleItselfCanReadTheValueProperty) {
  // VariantChangeType reads an object's DISPID_VALUE through its IDispatch.
  class Valued final : public platform::Dispatch {
   public:
    // DISPID_VALUE is a fixed id that callers use without looking up a name, so no name needs to
    // be known.
    std::optional<DispId> GetIDOfName(std::string_view) override { return std::nullopt; }
    Variant Invoke(DispId id, InvokeKind kind, std::span<Variant>) override {
      if (id == DISPID_VALUE && kind == InvokeKind::PropertyGet) return Variant::String("77");
      platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
    }
  };
  OwnedVariant object(platform::toVariant(Variant::Object(std::make_shared<Valued>())));
  OwnedVariant number;
  // With no flags set, VariantChangeType may ask an object for its value property. It gets the
  // string "77" and converts that on to the Long 77.
  ASSERT_EQ(VariantChangeType(&number.value, &object.value, 0, VT_I4), S_OK);
  EXPECT_EQ(number.value.lVal, 77);
}

TEST(ComDispatchOf, OneObjectKeepsOneComIdentityWhileItLives) {
  const auto shape = std::make_shared<Shape>();
  // COM clients compare pointers to tell whether two references mean one object, so a second
  // request must return the first wrapper while it lives.
  const Held first(comDispatchOf(shape));
  const Held second(comDispatchOf(shape));
  EXPECT_EQ(first.get(), second.get());
  // The first wrapper is still held here, so the new one can't happen to get the same address.
  EXPECT_NE(Held(comDispatchOf(std::make_shared<Shape>())).get(), first.get());
  // Going back gives the original object itself, not a second wrapper around the first.
  EXPECT_EQ(dispatchOf(first.get()), shape);
  EXPECT_EQ(comDispatchOf(nullptr), nullptr);
  EXPECT_EQ(dispatchOf(nullptr), nullptr);
}

TEST(ComDispatchOf, TheComObjectKeepsItsDispatchAlive) {
  auto shape = std::make_shared<Shape>();
  const std::weak_ptr<Shape> watched = shape;
  // Kept as a plain pointer so that the moment of the release is explicit: the object must outlive
  // the test's own shared_ptr and end with this one reference.
  IDispatch* dispatch = comDispatchOf(shape);
  shape.reset();
  EXPECT_FALSE(watched.expired());
  dispatch->Release();
  EXPECT_TRUE(watched.expired());
}

// ---- a COM object as our Dispatch -------------------------------------------------

std::wstring textOf(const VARIANT& argument) {
  // VariantChangeType follows references, so an argument passed as VT_BYREF reads as the value it
  // points to. A missing argument is a VT_ERROR, which has no text and gives the empty string.
  OwnedVariant text;
  if (FAILED(VariantChangeType(&text.value, const_cast<VARIANT*>(&argument), 0, VT_BSTR))) return L"";
  return text.value.bstrVal;
}

// An IDispatch of someone else's: records how it was called, writes 99 into
// its by-reference arguments and fails as told.
class ForeignObject final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    ++lookups;
    const std::wstring name(names[0]);
    if (name != L"hDC" && (gained.empty() || name != gained)) return DISP_E_UNKNOWNNAME;
    ids[0] = name == L"hDC" ? 5 : 6;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* exception, UINT*) override {
    ++invokes;
    lastId = id;
    lastFlags = flags;
    types.clear();
    texts.clear();
    for (UINT i = 0; i < params->cArgs; ++i) {
      types.push_back(params->rgvarg[i].vt);
      texts.push_back(textOf(params->rgvarg[i]));
    }
    named = params->cNamedArgs == 1 ? params->rgdispidNamedArgs[0] : 0;
    for (UINT i = 0; i < params->cArgs; ++i)
      if (params->rgvarg[i].vt == (VT_BYREF | VT_VARIANT)) {
        VariantClear(params->rgvarg[i].pvarVal);
        *params->rgvarg[i].pvarVal = longVariant(99);
      }
    if (failure == DISP_E_EXCEPTION) {
      *exception = told;
      exception->bstrDescription = told.bstrDescription ? SysAllocString(told.bstrDescription) : nullptr;
      exception->bstrSource = told.bstrSource ? SysAllocString(told.bstrSource) : nullptr;
      exception->bstrHelpFile = told.bstrHelpFile ? SysAllocString(told.bstrHelpFile) : nullptr;
    }
    if (FAILED(failure)) return failure;
    if (result) *result = longVariant(1234);
    return S_OK;
  }

  std::atomic<ULONG> references{1};
  std::wstring gained;  // a name it answers besides hDC (DISPID 6), as a script object may gain one
  int lookups = 0;
  int invokes = 0;
  DISPID lastId = 0;
  WORD lastFlags = 0;
  std::vector<VARTYPE> types;
  std::vector<std::wstring> texts;  // what each argument says as text; "" for none
  DISPID named = 0;
  HRESULT failure = S_OK;
  EXCEPINFO told{};
};

TEST(DispatchOf, CallsGoToTheObjectWithEveryArgumentByReference) {
  ForeignObject foreign;
  {
    // The inner block ends this reference before the last check, which expects the count back at
    // 1.
    const platform::ObjectRef object = dispatchOf(&foreign);
    EXPECT_EQ(foreign.references, 2u);
    EXPECT_EQ(object->GetIDOfName("hDC"), 5);
    EXPECT_EQ(object->GetIDOfName("Width"), std::nullopt);
    std::vector<Variant> args = {Variant::Integer(1), Variant::String("x"), Variant::Missing()};
    EXPECT_EQ(object->Invoke(5, InvokeKind::Method, args).toLong(), 1234);
    EXPECT_EQ(foreign.lastFlags, DISPATCH_METHOD);
    // Last one first; Missing by value as OLE expects it.
    EXPECT_EQ(foreign.types, (std::vector<VARTYPE>{VT_ERROR, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT}));
    // In reverse order as well: the missing argument has no text, then "x", then the Integer 1.
    EXPECT_EQ(foreign.texts, (std::vector<std::wstring>{L"", L"x", L"1"}));
    EXPECT_EQ(args[0].toLong(), 99);
    // Went out as an Integer and comes back as a Long, because the object replaced the whole
    // VARIANT with a VT_I4.
    EXPECT_EQ(args[0].type(), platform::VariantType::Long);
    EXPECT_EQ(args[1].toLong(), 99);
    // Passed by value, it offered the object nothing to write 99 into.
    EXPECT_TRUE(args[2].isMissing());
  }
  EXPECT_EQ(foreign.references, 1u);
}

TEST(DispatchOf, APropertyPutPassesItsValueByValueAsTheNamedArgument) {
  ForeignObject foreign;
  const platform::ObjectRef object = dispatchOf(&foreign);
  std::vector<Variant> args = {Variant::Integer(3), Variant::Long(640)};
  object->Invoke(5, InvokeKind::PropertyPut, args);
  EXPECT_EQ(foreign.lastFlags, DISPATCH_PROPERTYPUT);
  EXPECT_EQ(foreign.named, DISPID_PROPERTYPUT);
  // The value 640 comes first as a plain VT_I4, and the index 3 follows by reference like an
  // ordinary argument.
  EXPECT_EQ(foreign.types, (std::vector<VARTYPE>{VT_I4, VT_BYREF | VT_VARIANT}));
  // Had the value gone by reference, the object would have turned it into 99.
  EXPECT_EQ(args[1].toLong(), 640);
  // Looks up the name first, gets the id 5 and then invokes it as a get.
  EXPECT_EQ(platform::getProperty(object, "hDC").toLong(), 1234);
  EXPECT_EQ(foreign.lastFlags, DISPATCH_PROPERTYGET);
}

TEST(DispatchOf, EachNameTheObjectHasIsAskedOnceAndItsValueReadEveryTime) {
  ForeignObject foreign;
  const platform::ObjectRef object = dispatchOf(&foreign);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::getProperty(object, "hDC").toLong(), 1234);
  EXPECT_EQ(foreign.lookups, 1);
  EXPECT_EQ(foreign.invokes, 3);
  EXPECT_EQ(object->GetIDOfName("Width"), std::nullopt);
  foreign.gained = L"Width";
  EXPECT_EQ(object->GetIDOfName("Width"), 6);
  EXPECT_EQ(object->GetIDOfName("Width"), 6);
  EXPECT_EQ(object->GetIDOfName("hDC"), 5);
  EXPECT_EQ(foreign.lookups, 3);
}

TEST(DispatchOf, TheSameComObjectComesBack) {
  ForeignObject foreign;
  const platform::ObjectRef object = dispatchOf(&foreign);
  // The wrapper is taken off again, so the caller gets the foreign object's own pointer with a
  // reference added, which is released by hand below.
  IDispatch* back = comDispatchOf(object);
  EXPECT_EQ(back, &foreign);
  back->Release();
  const OwnedVariant held(platform::toVariant(Variant::Object(object)));
  EXPECT_EQ(held.value.pdispVal, &foreign);
}

// The exception fields matter only when failure is DISP_E_EXCEPTION. For other codes the expected
// text comes from the runtime's own messages.
struct FailureCase {
  const char* what;
  HRESULT failure;
  EXCEPINFO exception;
  ExpectedError expected;
  // The expected source, compared apart from the other fields: empty when an exception names none,
  // the control's name when only a bare result came back.
  std::string source;
};

// Deferred: the fields come when asked for.
HRESULT STDAPICALLTYPE fillIn(EXCEPINFO* exception) {
  exception->bstrDescription = SysAllocString(L"filled in later");
  // The type mismatch is expected to arrive as 13, which shows that the scode is read after this
  // function has run and not before.
  exception->scode = DISP_E_TYPEMISMATCH;
  // Cleared so that a later reader of the structure doesn't fill it in again and lose the strings.
  exception->pfnDeferredFillIn = nullptr;
  return S_OK;
}

TEST(DispatchOf, AFailedCallRaisesItsErrorAsVBScriptNumbersIt) {
  // The fields of EXCEPINFO are pointers to writable text, so these are arrays and not literals.
  // ForeignObject copies them for each call, so they are not freed.
  static wchar_t description[] = L"The bitmap is already unloaded";
  static wchar_t source[] = L"PixmuraControl";
  static wchar_t helpFile[] = L"C:\\lib\\PixmuraHelp.hlp";
  // The initializers follow the order of EXCEPINFO: wCode, reserved, source, description, help
  // file, help context, reserved, deferred function, scode. An error is numbered by wCode if that
  // is set, as with 1002, and otherwise by the scode: 0x800A03E9 gives 1001 from its low word, and
  // DISP_E_OVERFLOW gives 6.
  const FailureCase cases[] = {
      {"control facility", DISP_E_EXCEPTION,
       EXCEPINFO{0, 0, source, description, helpFile, 40, nullptr, nullptr, static_cast<SCODE>(0x800A03E9)},
       {1001, "The bitmap is already unloaded", "C:\\lib\\PixmuraHelp.hlp", 40}, "PixmuraControl"},
      {"wCode", DISP_E_EXCEPTION, EXCEPINFO{1002, 0, nullptr, description, nullptr, 0, nullptr, nullptr, 0},
       {1002, "The bitmap is already unloaded", "", 0}, ""},
      {"OLE's own without a description", DISP_E_EXCEPTION,
       EXCEPINFO{0, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, DISP_E_OVERFLOW}, {6, "Overflow"}, ""},
      {"deferred", DISP_E_EXCEPTION, EXCEPINFO{0, 0, nullptr, nullptr, nullptr, 0, nullptr, fillIn, 0},
       {13, "filled in later"}, ""},
      {"plain type mismatch", DISP_E_TYPEMISMATCH, EXCEPINFO{}, {13, "Type mismatch"}, "PixmuraControl"},
      {"plain unknown member", DISP_E_MEMBERNOTFOUND, EXCEPINFO{},
       {438, "Object doesn't support this property or method"}, "PixmuraControl"},
      {"plain missing argument", DISP_E_PARAMNOTOPTIONAL, EXCEPINFO{}, {449, "Argument not optional"}, "PixmuraControl"},
      {"control facility without text", static_cast<HRESULT>(0x800A0035), EXCEPINFO{}, {53, "File not found"}, "PixmuraControl"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForeignObject foreign;
    foreign.failure = c.failure;
    foreign.told = c.exception;
    const platform::ObjectRef object = dispatchOf(&foreign);
    EXPECT_TRUE(raises([&] { object->Invoke(5, InvokeKind::Method, {}); }, c.expected));
    // The call is made a second time to read the source. That it raises at all was checked just
    // above.
    try {
      object->Invoke(5, InvokeKind::Method, {});
    } catch (const platform::AutomationError& error) {
      EXPECT_EQ(error.Source(), c.source);
    }
  }
}

TEST(ErrorResults, NumbersAndResultsMapAsAutomationClientsShowThem) {
  // Pairs that must convert in both directions. Numbers without an OLE result of their own go into
  // the low word of 0x800A0000, so 53 is 0x35 and 481 is 0x1E1. The negative number is E_FAIL
  // itself read as a signed Long and passes through unchanged.
  const std::pair<std::int32_t, HRESULT> bothWays[] = {
      {6, DISP_E_OVERFLOW}, {7, E_OUTOFMEMORY}, {11, DISP_E_DIVBYZERO}, {13, DISP_E_TYPEMISMATCH},
      {438, DISP_E_MEMBERNOTFOUND}, {449, DISP_E_PARAMNOTOPTIONAL}, {450, DISP_E_BADPARAMCOUNT},
      {53, static_cast<HRESULT>(0x800A0035)}, {94, static_cast<HRESULT>(0x800A005E)},
      {481, static_cast<HRESULT>(0x800A01E1)},
      {1004, static_cast<HRESULT>(0x800A03EC)}, {-2147467259, E_FAIL},
  };
  for (const auto& [number, result] : bothWays) {
    EXPECT_EQ(platform::resultOfErrorNumber(number), result) << number;
    EXPECT_EQ(platform::errorNumberOfResult(result), number) << std::hex << result;
  }
  // Checked in one direction only, since several results can share a number: DISP_E_UNKNOWNNAME
  // becomes 438, but 438 goes back as DISP_E_MEMBERNOTFOUND.
  const std::pair<HRESULT, std::int32_t> incoming[] = {
      {E_INVALIDARG, 5}, {DISP_E_UNKNOWNNAME, 438}, {STG_E_FILENOTFOUND, 53}, {E_ACCESSDENIED, 70},
      {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), 76}, {REGDB_E_CLASSNOTREG, 429}, {DISP_E_PARAMNOTFOUND, 448},
  };
  for (const auto& [result, number] : incoming) EXPECT_EQ(platform::errorNumberOfResult(result), number) << std::hex << result;
}

TEST(DispatchOf, AnOlePictureIsReachedThroughItsOwnDispatch) {
  // The picture object's IDispatch answers its standard properties.
  const OwnedVariant held(platform::toVariant(Variant::Picture(pictureOf(PixelGrid::filled(4, 2, R)))));
  // The variant holds the picture as an IDispatch and must outlive this line, because the pointer
  // is read from it without a reference of its own.
  const platform::ObjectRef picture = dispatchOf(held.value.pdispVal);
  EXPECT_EQ(platform::getProperty(picture, "Type").toInteger(), PICTYPE_BITMAP);
  // OLE pictures give their size in hundredths of a millimetre, not in pixels, so the 4 pixels
  // don't appear as 4 and only a positive width is expected.
  EXPECT_GT(platform::getProperty(picture, "Width").toLong(), 0);
  // The standard picture has no such name, and the failed lookup must surface as error 438 and not
  // as an empty value.
  EXPECT_TRUE(raises([&] { platform::getProperty(picture, "Colour"); },
                     {438, "Object doesn't support this property or method"}));
}

}  // namespace
}  // namespace pixmura::testing
