// VARIANTs from COM as Variants, and Variants stored into VARIANTs COM handed
// over. (toVariant lives with the Variant, whose VARIANT it copies.)
#include "platform/com/com_boundary.hpp"

#include <windows.h>
#include <olectl.h>

#include "platform/com/com_ref.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/com_pictures.hpp"
#include "platform/automation/win32/owned_variant.hpp"

namespace pixmura::platform {
namespace {

[[noreturn]] void typeMismatch() { raiseRuntimeError(RuntimeError::TypeMismatch); }

// Follows one VARIANT reference; a null pvarVal leaves the value as it came. The result may still
// be a typed reference, which fromVariant resolves.
const VARIANT& referencedValue(const VARIANT& value) {
  return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

// The value of a type no Variant has, as the nearest one.
Variant nearestOf(const VARIANT& value, VARTYPE nearest) {
  OwnedVariant converted;
  // Callers ask only for VT_I4 or VT_R8, which fromVariant reads directly, so the two do not
  // recurse further. converted is cleared even when a step raises.
  const HRESULT result = changeVariantType(converted.value, value, kAutomationLocale, nearest);
  checkResult(result);
  return fromVariant(converted.value);
}

// Asks for IPicture first, since a picture also arrives as an IDispatch and would otherwise become
// an ordinary Object. The queried reference is released on return. Null skips the query and
// becomes Nothing.
Variant objectOf(IDispatch* dispatch) {
  ComRef<IPicture> picture;
  if (dispatch && SUCCEEDED(dispatch->QueryInterface(IID_IPicture, picture.putVoid())))
    return Variant::Picture(pictureOf(picture.get()));
  return Variant::Object(dispatchOf(dispatch));
}

Variant objectOfUnknown(IUnknown* unknown) {
  // Null is Nothing too, while an object without IDispatch raises 13.
  if (!unknown) return Variant::Object(nullptr);
  ComRef<IDispatch> dispatch;
  if (FAILED(unknown->QueryInterface(IID_IDispatch, dispatch.putVoid()))) typeMismatch();
  return objectOf(dispatch.get());
}

// Writes through a typed reference; the old content of the place goes.
void storeThrough(const Variant& value, VARIANT& target) {
  if (!target.byref) typeMismatch();
  switch (target.vt & ~VT_BYREF) {
    case VT_VARIANT: {
      // Copied before the clear: toVariant can raise, and the place then keeps its old content.
      // The assignment hands the copy's BSTR or interface reference to the place, so copy is not
      // cleared.
      VARIANT copy = toVariant(value);
      VariantClear(target.pvarVal);
      *target.pvarVal = copy;
      return;
    }
    // Conversion precedes the write, so a Long of 70000 raises 6 here and leaves the old number.
    case VT_I2: *target.piVal = value.toInteger(); return;
    case VT_I4: *target.plVal = value.toLong(); return;
    case VT_R4: *target.pfltVal = value.toSingle(); return;
    case VT_R8: *target.pdblVal = value.toDouble(); return;
    case VT_UI1: *target.pbVal = value.toByte(); return;
    case VT_BOOL: *target.pboolVal = value.toBoolean() ? VARIANT_TRUE : VARIANT_FALSE; return;
    case VT_BSTR: {
      BSTR text = newBstr(value.toString());
      SysFreeString(*target.pbstrVal);
      *target.pbstrVal = text;
      return;
    }
    case VT_DISPATCH: {
      // Objects and pictures both arrive as VT_DISPATCH; Empty stores null. Other types are
      // refused, after clearing the copy by hand because a bare VARIANT has no destructor.
      VARIANT object = toVariant(value);
      if (object.vt != VT_DISPATCH && object.vt != VT_EMPTY) {
        VariantClear(&object);
        typeMismatch();
      }
      // The place's old object goes; the copy's reference is the place's now.
      ComRef<IDispatch>::adopt(*target.ppdispVal);
      *target.ppdispVal = object.vt == VT_DISPATCH ? object.pdispVal : nullptr;
      return;
    }
    default: typeMismatch();
  }
}

}  // namespace

Variant fromVariant(const VARIANT& value) {
  const VARIANT& v = referencedValue(value);
  const bool byReference = (v.vt & VT_BYREF) != 0;
  if (byReference) {
    // A typed reference: read as the value it points to.
    VARIANT plain;
    // VariantCopyInd clears its destination first, so plain must already be a valid Empty.
    VariantInit(&plain);
    if (FAILED(VariantCopyInd(&plain, const_cast<VARIANT*>(&v)))) typeMismatch();  // only read
    // The copy no longer carries VT_BYREF, so this call goes one level deep.
    const OwnedVariant owned(plain);
    return fromVariant(owned.value);
  }
  switch (v.vt) {
    case VT_EMPTY: return Variant();
    case VT_NULL: return Variant::Null();
    case VT_I2: return Variant::Integer(v.iVal);
    case VT_I4: return Variant::Long(v.lVal);
    case VT_R4: return Variant::Single(v.fltVal);
    case VT_R8: return Variant::Double(v.dblVal);
    case VT_BSTR: return Variant::String(utf8OfBstr(v.bstrVal));
    case VT_BOOL: return Variant::Boolean(v.boolVal != VARIANT_FALSE);
    case VT_UI1: return Variant::Byte(v.bVal);
    case VT_DISPATCH: return objectOf(v.pdispVal);
    case VT_UNKNOWN: return objectOfUnknown(v.punkVal);
    case VT_ERROR:
      if (v.scode == DISP_E_PARAMNOTFOUND) return Variant::Missing();
      typeMismatch();
    case VT_I1: case VT_UI2: case VT_INT:
      return nearestOf(v, VT_I4);
    // These can exceed a Long: a VT_UI4 of 4294967295 fits a Double exactly, while a VT_I8 beyond
    // 2^53 may be rounded.
    case VT_UI4: case VT_UINT: case VT_I8: case VT_UI8: case VT_CY: case VT_DATE: case VT_DECIMAL:
      return nearestOf(v, VT_R8);
    default: typeMismatch();
  }
}

void storeVariant(const Variant& value, VARIANT& target) {
  if (target.vt & VT_BYREF) return storeThrough(value, target);
  // Copied first so that a raise leaves target untouched. VariantClear goes by target's type, so
  // target must come initialised.
  VARIANT copy = toVariant(value);
  VariantClear(&target);
  target = copy;
}

}  // namespace pixmura::platform
