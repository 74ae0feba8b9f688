// IDispatch::Invoke called as a C++ client calls it: literals by value,
// variables by reference, DISPPARAMS as the client builds them.
#include "invoke_arguments.hpp"

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <string>
#include <vector>

namespace client {
namespace {

// The member ids are fixed numbers passed straight to Invoke, so these calls don't go through
// GetIDsOfNames and a renumbered interface would break them.
constexpr DISPID kLoadBitmap = 0x60030003, kConvertToSprite = 0x60030005, kShowBitmap = 0x60030006;
constexpr DISPID kSpriteOrder = 0x68030000, kEnabled = 0x68030001;
constexpr COLORREF kRed = RGB(255, 0, 0);

VARIANT of(VARTYPE type) {
  VARIANT value;
  VariantInit(&value);
  value.vt = type;
  return value;
}
// The tag and the union member have to agree, and nothing here checks that: a caller passing VT_I2
// must set iVal, one passing VT_R8 must set dblVal.
template <typename Set>
VARIANT made(VARTYPE type, Set set) {
  VARIANT value = of(type);
  set(value);
  return value;
}
VARIANT integer(short number) { return made(VT_I2, [&](VARIANT& v) { v.iVal = number; }); }
VARIANT longValue(LONG number) { return made(VT_I4, [&](VARIANT& v) { v.lVal = number; }); }
VARIANT doubleValue(double number) { return made(VT_R8, [&](VARIANT& v) { v.dblVal = number; }); }
VARIANT boolean(bool truth) {
  return made(VT_BOOL, [&](VARIANT& v) { v.boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE; });
}
// The result holds the variable's address, so the variable must outlive the call. Through
// VT_BYREF|VT_VARIANT the callee can change the type of the variable as well as its value.
VARIANT referenceTo(VARIANT& variable) {
  VARIANT value = of(VT_BYREF | VT_VARIANT);
  value.pvarVal = &variable;
  return value;
}

// One call, the arguments in declaration order as a client writes them.
struct Call {
  IDispatch& control;
  // These are borrowed: run() and the destructor free no string or object held here, so a BSTR
  // must belong to a Strings object that lives longer than the Call.
  std::vector<VARIANT> arguments;  // declaration order
  // The start value is an index these short argument lists can't reach, so a 0 or 1 found after
  // run() was written by Invoke.
  UINT argumentError = 0xFFFF;

  HRESULT run(DISPID id, WORD flags = DISPATCH_METHOD) {
    // DISPPARAMS wants the last argument first. With four arguments, declaration index 2 lands at
    // rgvarg index 1, which is the number Invoke reports in argumentError. The copy is shallow:
    // strings and referenced variables are the same ones.
    std::vector<VARIANT> passed(arguments.rbegin(), arguments.rend());
    DISPPARAMS params{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
    DISPID put = DISPID_PROPERTYPUT;
    // A property put has to name its new value DISPID_PROPERTYPUT. The id lives in a local because
    // params keeps a pointer to it until Invoke returns.
    if (flags == DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    // Zeroed so that the three strings are null when Invoke raises no exception; SysFreeString
    // accepts null. When it does raise one, they belong to the caller and are freed here.
    EXCEPINFO exception{};
    const HRESULT result = control.Invoke(id, IID_NULL, 0, flags, &params, nullptr, &exception, &argumentError);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return result;
  }
};

// Owns the strings a test hands out until the end of its scope. The VARIANTs from variant() carry
// the same pointer and must not be cleared with VariantClear, which would free the string a second
// time.
class Strings {
 public:
  BSTR operator()(const std::wstring& text) { return owned_.emplace_back(SysAllocString(text.c_str())); }
  VARIANT variant(const std::wstring& text) {
    VARIANT value = of(VT_BSTR);
    value.bstrVal = (*this)(text);
    return value;
  }
  ~Strings() {
    for (BSTR text : owned_) SysFreeString(text);
  }

 private:
  std::vector<BSTR> owned_;
};

void malformedParameters(Checks& checks, IDispatch& control) {
  UINT argumentError = 0;
  DISPPARAMS noArray{nullptr, nullptr, 3, 0};
  checks.equal("Invoke with three arguments and no array",
               control.Invoke(kShowBitmap, IID_NULL, 0, DISPATCH_METHOD, &noArray, nullptr, nullptr, &argumentError),
               E_INVALIDARG);
  VARIANT value = longValue(1);
  // The argument array is valid and one name is announced, so the null DISPID array is the one
  // thing left for Invoke to refuse.
  DISPPARAMS noNames{&value, nullptr, 1, 1};
  checks.equal("Invoke with a named argument and no DISPIDs",
               control.Invoke(kSpriteOrder, IID_NULL, 0, DISPATCH_PROPERTYPUT, &noNames, nullptr, nullptr, &argumentError), E_INVALIDARG);
  checks.equal("Invoke with no DISPPARAMS", control.Invoke(kShowBitmap, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, &argumentError),
               E_INVALIDARG);
}

// Arguments by value belong to the caller: the same string, the same Double.
void byValueUntouched(Checks& checks, IDispatch& control, const std::wstring& folder) {
  Strings strings;
  const BSTR picture = strings(folder + L"\\red_first.bmp");
  Call load{control, {integer(1), of(VT_BSTR)}};
  load.arguments[1].bstrVal = picture;
  checks.equal("LoadBitmap by value", load.run(kLoadBitmap), S_OK);
  checks.that("a string passed by value is the caller's own", load.arguments[1].bstrVal == picture);

  Call show{control, {integer(1), doubleValue(1.6), longValue(0)}};
  checks.equal("ShowBitmap with a Double by value", show.run(kShowBitmap), S_OK);
  checks.that("a Double passed by value stays as it was",
              show.arguments[1].vt == VT_R8 && show.arguments[1].dblVal == 1.6);

  Call convert{control, {strings.variant(folder + L"\\red_first.bmp"), strings.variant(folder + L"\\byvalue.bmp"),
                        integer(0), boolean(true)}};
  checks.equal("ConvertToSprite with a literal colour and UseFirstColor", convert.run(kConvertToSprite), S_OK);
  checks.that("the literal colour is not written", convert.arguments[2].vt == VT_I2 && convert.arguments[2].iVal == 0);
}

// Of the variables, only TransperentRGB's changes: a Long gets the colour, a
// Variant gets it as a Long; every other keeps its value and its type.
void byReference(Checks& checks, IDispatch& control, const std::wstring& folder) {
  Strings strings;
  // The slot number "1" must convert to the slot byValueUntouched loaded on this same control. 1.6
  // is not a whole number and True converts to -1, so a coerced value written back into x or y
  // would show in the checks below.
  VARIANT slot = strings.variant(L"1"), x = doubleValue(1.6), y = boolean(true);
  Call show{control, {referenceTo(slot), referenceTo(x), referenceTo(y)}};
  checks.equal("ShowBitmap with variables", show.run(kShowBitmap), S_OK);
  checks.that("a String slot number stays a String", slot.vt == VT_BSTR);
  checks.that("a Double place stays the Double", x.vt == VT_R8 && x.dblVal == 1.6);
  checks.that("a Boolean place stays a Boolean", y.vt == VT_BOOL && y.boolVal == VARIANT_TRUE);

  struct Case {
    const char* what;
    VARTYPE type;
  };
  for (const Case& c : {Case{"TransperentRGB as a Long variable", VT_I4},
                        Case{"TransperentRGB as a Variant holding an Integer", VT_I2}}) {
    VARIANT colour = of(c.type);
    LONG typed = 0;
    VARIANT first = integer(1);
    // Two shapes of reference: the VT_I4 case points straight at a LONG, as a typed variable does,
    // while the VT_I2 case points at a whole VARIANT whose type can change.
    VARIANT reference = c.type == VT_I4 ? of(VT_BYREF | VT_I4) : referenceTo(colour);
    if (c.type == VT_I4) reference.plVal = &typed;
    Call convert{control, {strings.variant(folder + L"\\red_first.bmp"), strings.variant(folder + L"\\byref.bmp"),
                          reference, referenceTo(first)}};
    checks.equal(std::string(c.what) + ": the call", convert.run(kConvertToSprite), S_OK);
    // A LONG can't change type, so its value is enough. The Variant must also turn from VT_I2 into
    // VT_I4: red is 255, which would fit an Integer, so the value alone would not prove the type.
    const bool written = c.type == VT_I4 ? static_cast<COLORREF>(typed) == kRed
                                         : colour.vt == VT_I4 && static_cast<COLORREF>(colour.lVal) == kRed;
    checks.that(std::string(c.what) + " gets the first colour as a Long", written);
    checks.that(std::string(c.what) + ": UseFirstColor 1 stays the Integer", first.vt == VT_I2 && first.iVal == 1);
  }
}

// A typed reference TransperentRGB cannot hold a Long in is refused before the
// call; a value that does not coerce names its argument (in rgvarg's order).
void refusedArguments(Checks& checks, IDispatch& control, const std::wstring& folder) {
  Strings strings;
  short integerVariable = 5;
  BSTR textVariable = strings(L"5");
  struct Reference {
    const char* what;
    VARTYPE type;
    void* place;
  };
  // Neither file name is meant to exist, so a call that got as far as opening the picture would
  // report a different error from the type mismatch expected here.
  for (const Reference& r : {Reference{"VT_BYREF|VT_I2", VT_I2, &integerVariable},
                             Reference{"VT_BYREF|VT_BSTR", VT_BSTR, &textVariable}}) {
    VARIANT reference = of(static_cast<VARTYPE>(VT_BYREF | r.type));
    // byref shares its storage with the typed pointers of the union, so one assignment serves both
    // the short and the BSTR.
    reference.byref = r.place;
    Call convert{control, {strings.variant(folder + L"\\no such file.bmp"), strings.variant(folder + L"\\no.bmp"),
                          reference, boolean(true)}};
    checks.equal(std::string("TransperentRGB as ") + r.what + " is refused", convert.run(kConvertToSprite),
                 DISP_E_TYPEMISMATCH);
    // TransperentRGB is the third of four arguments, index 2 as declared, and so index 1 once
    // reversed.
    checks.equal(std::string("TransperentRGB as ") + r.what + ": the argument in error", convert.argumentError, 1u);
  }
  checks.that("the refused variables are untouched", integerVariable == 5 && textVariable[0] == L'5');

  struct Coercion {
    const char* what;
    VARIANT number;
    HRESULT result;
  };
  // 40000 is a valid Long but lies above 32767, the largest value of a 16-bit slot number, so it
  // overflows where a word fails on its type.
  for (const Coercion& c : {Coercion{"a word as the slot number", strings.variant(L"three"), DISP_E_TYPEMISMATCH},
                            Coercion{"40000 as the slot number", longValue(40000), DISP_E_OVERFLOW},
                            Coercion{"Nothing as the slot number", of(VT_DISPATCH), DISP_E_TYPEMISMATCH}}) {
    Call load{control, {c.number, strings.variant(folder + L"\\red_first.bmp")}};
    checks.equal(std::string("LoadBitmap with ") + c.what, load.run(kLoadBitmap), c.result);
    checks.equal(std::string("LoadBitmap with ") + c.what + ": the argument in error", load.argumentError, 1u);
  }
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
  PICTDESC description{sizeof(PICTDESC), PICTYPE_BITMAP, {}};
  description.bmp.hbitmap = bitmap;
  IDispatch* picture = nullptr;
  // TRUE hands the bitmap to the picture, which deletes it on its last release; deleting it here
  // as well would free it twice.
  OleCreatePictureIndirect(&description, IID_IDispatch, TRUE, reinterpret_cast<void**>(&picture));
  for (const DISPID property : {kEnabled, kSpriteOrder}) {
    VARIANT value = of(VT_DISPATCH);
    // The VARIANT borrows the pointer without AddRef. The single Release after the loop therefore
    // balances the creation, and the picture must stay alive through both assignments.
    value.pdispVal = picture;
    Call assign{control, {value}};
    checks.equal("a picture assigned to " + std::string(property == kEnabled ? "Enabled" : "SpriteOrder"),
                 assign.run(property, DISPATCH_PROPERTYPUT), DISP_E_TYPEMISMATCH);
  }
  if (picture) picture->Release();
  Call order{control, {strings.variant(L"by number")}};
  checks.equal("SpriteOrder set to a word", order.run(kSpriteOrder, DISPATCH_PROPERTYPUT), DISP_E_TYPEMISMATCH);
  checks.equal("SpriteOrder set to a word: the argument in error", order.argumentError, 0u);
}

}  // namespace

// The order matters because the tests share one control: byReference shows slot 1, which
// byValueUntouched has loaded.
void invokeArguments(Checks& checks, IDispatch& control, const std::wstring& folder) {
  malformedParameters(checks, control);
  byValueUntouched(checks, control, folder);
  byReference(checks, control, folder);
  refusedArguments(checks, control, folder);
}

}  // namespace client
