/*
 * Converts values between the model's Variant and OLE's VARIANT. A fixed switch on the type
 * handles the direct cases, and OLE's own conversion, in the fixed locale, handles the types that
 * must first be widened or fitted to a typed reference. Intermediate VARIANTs sit in OwnedVariant,
 * so strings and object references are freed when a conversion raises halfway. Storing builds the
 * complete new value first and touches the target last.
 */
#include "host/windows/com_values.hpp"

#include "host/windows/com_errors.hpp"
#include "host/windows/com_ref.hpp"
#include "host/windows/object_bridge.hpp"
#include "host/windows/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host::windows {

namespace {

using platform::Variant;
using platform::VariantType;

[[noreturn]] void typeMismatch() {
  platform::raiseRuntimeError(platform::RuntimeError::TypeMismatch);
}

// OLE's conversion of value to type.
void convert(const VARIANT& value, VARTYPE type, OwnedVariant& out) {
  checkResult(
      VariantChangeTypeEx(&out.value, const_cast<VARIANT*>(&value), kAutomationLocale, 0, type));
}

// A null pointer becomes an empty object value. Otherwise the object must also answer IDispatch,
// since the model can only call late-bound; one that does not raises a type mismatch. The
// references taken here are released on return.
Variant objectOfUnknown(IUnknown* unknown) {
  if (!unknown) return Variant::Object(nullptr);
  const ComRef<IDispatch> dispatch = ComRef<IUnknown>::share(unknown).query<IDispatch>();
  if (!dispatch) typeMismatch();
  return Variant::Object(modelObjectOf(dispatch.get()));
}

// The value a typed reference points at, replaced by the one in fresh.
void storeThroughReference(VARIANT& fresh, VARIANT& target) {
  // The caller has already converted fresh to the type referred to, so both sides use the same
  // union member. By-reference types without a case here, such as VT_DATE, raise a type mismatch.
  switch (target.vt & ~VT_BYREF) {
    case VT_I2:
      *target.piVal = fresh.iVal;
      return;
    case VT_I4:
      *target.plVal = fresh.lVal;
      return;
    case VT_R4:
      *target.pfltVal = fresh.fltVal;
      return;
    case VT_R8:
      *target.pdblVal = fresh.dblVal;
      return;
    case VT_BOOL:
      *target.pboolVal = fresh.boolVal;
      return;
    case VT_UI1:
      *target.pbVal = fresh.bVal;
      return;
    case VT_BSTR:
      // The old string is freed before its pointer is replaced. The new one moves to the target,
      // and fresh becomes VT_EMPTY so that its owner does not free the string a second time.
      SysFreeString(*target.pbstrVal);
      *target.pbstrVal = std::exchange(fresh.bstrVal, nullptr);
      fresh.vt = VT_EMPTY;
      return;
    case VT_DISPATCH:
      // The reference moves as the string does above: the old object is released, and fresh gives
      // up its own reference without a further AddRef.
      if (*target.ppdispVal) (*target.ppdispVal)->Release();
      *target.ppdispVal = std::exchange(fresh.pdispVal, nullptr);
      fresh.vt = VT_EMPTY;
      return;
    default:
      typeMismatch();
  }
}

}  // namespace

Variant fromComVariant(const VARIANT& value) {
  if (value.vt == (VT_BYREF | VT_VARIANT)) return fromComVariant(*value.pvarVal);
  if (value.vt & VT_BYREF) {
    OwnedVariant direct;
    // VariantCopyInd makes a direct copy of the value referred to, so the recursive call meets a
    // type without VT_BYREF and the copy is cleared on return.
    checkResult(VariantCopyInd(&direct.value, const_cast<VARIANT*>(&value)));
    return fromComVariant(direct.value);
  }
  switch (value.vt) {
    case VT_EMPTY:
      return {};
    case VT_NULL:
      return Variant::Null();
    case VT_I2:
      return Variant::Integer(value.iVal);
    case VT_I4:
      return Variant::Long(value.lVal);
    case VT_R4:
      return Variant::Single(value.fltVal);
    case VT_R8:
      return Variant::Double(value.dblVal);
    case VT_BSTR:
      return Variant::String(utf8OfBstr(value.bstrVal));
    case VT_BOOL:
      return Variant::Boolean(value.boolVal != VARIANT_FALSE);
    case VT_UI1:
      return Variant::Byte(value.bVal);
    case VT_DISPATCH:
      return Variant::Object(modelObjectOf(value.pdispVal));
    case VT_UNKNOWN:
      return objectOfUnknown(value.punkVal);
    case VT_ERROR:
      // Only the code for an omitted argument has a meaning here; any other VT_ERROR falls through
      // to the type mismatch at the end.
      if (value.scode == DISP_E_PARAMNOTFOUND) return Variant::Missing();
      break;
    case VT_I1:
    case VT_UI2:
    case VT_INT: {
      // A Long holds every value of these types: a VT_UI2 of 65535 would not fit a 16-bit Integer
      // but stays 65535 here.
      OwnedVariant wide;
      convert(value, VT_I4, wide);
      return Variant::Long(wide.value.lVal);
    }
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL: {
      // These types can exceed a Long, as 4294967295 in a VT_UI4 does. A Double takes it exactly,
      // but 64-bit integers beyond 2^53 are rounded.
      OwnedVariant real;
      convert(value, VT_R8, real);
      return Variant::Double(real.value.dblVal);
    }
    default:
      break;
  }
  typeMismatch();
}

void toComVariant(const Variant& value, VARIANT& out) {
  switch (value.type()) {
    case VariantType::Empty:
      out.vt = VT_EMPTY;
      return;
    case VariantType::Null:
      out.vt = VT_NULL;
      return;
    case VariantType::Integer:
      out.vt = VT_I2;
      out.iVal = value.toInteger();
      return;
    case VariantType::Long:
      out.vt = VT_I4;
      out.lVal = value.toLong();
      return;
    case VariantType::Single:
      out.vt = VT_R4;
      out.fltVal = value.toSingle();
      return;
    case VariantType::Double:
      out.vt = VT_R8;
      out.dblVal = value.toDouble();
      return;
    case VariantType::Boolean:
      out.vt = VT_BOOL;
      out.boolVal = value.toBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VariantType::Byte:
      out.vt = VT_UI1;
      out.bVal = value.toByte();
      return;
    case VariantType::String:
      // The pointer is set before the type: if making the string raises, out is still VT_EMPTY and
      // clearing it frees nothing. The object case below keeps the same order.
      out.bstrVal = bstrOf(value.toString());
      out.vt = VT_BSTR;
      return;
    case VariantType::Object:
      out.pdispVal = comObjectOf(value.toObject());
      out.vt = VT_DISPATCH;
      return;
    case VariantType::Missing:
      out.vt = VT_ERROR;
      out.scode = DISP_E_PARAMNOTFOUND;
      return;
    case VariantType::Picture:
      break;
  }
  typeMismatch();
}

void storeComVariant(const Variant& value, VARIANT& target) {
  // VT_BYREF | VT_VARIANT is left out because the VARIANT it points at can take a value of
  // whatever type; other references have fixed storage that the value must be converted to fit.
  const bool typedReference = (target.vt & VT_BYREF) && target.vt != (VT_BYREF | VT_VARIANT);
  OwnedVariant fresh;
  toComVariant(value, fresh.value);
  if (typedReference) {
    OwnedVariant converted;
    // A Long 70000 bound for a VT_I2 reference fails in this conversion, before the target has
    // been touched.
    convert(fresh.value, static_cast<VARTYPE>(target.vt & ~VT_BYREF), converted);
    storeThroughReference(converted.value, target);
    return;
  }
  VARIANT& place = target.vt == (VT_BYREF | VT_VARIANT) ? *target.pvarVal : target;
  // The old string or object is released only now that the new value is complete. release() then
  // hands over ownership, so fresh has nothing left to clear.
  VariantClear(&place);
  place = fresh.release();
}

}  // namespace pixmura::host::windows
