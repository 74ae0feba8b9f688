#include "pixmura/platform/automation/variant.hpp"

#include <windows.h>
#include <oleauto.h>

#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/com/com_boundary.hpp"
#include "platform/com/error_results.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/number_rounding.hpp"
#include "platform/automation/string_numbers.hpp"
#include "platform/automation/win32/com_pictures.hpp"
#include "platform/automation/win32/owned_variant.hpp"

namespace pixmura::platform {
namespace {

[[noreturn]] void typeMismatch() { raiseRuntimeError(RuntimeError::TypeMismatch); }
[[noreturn]] void invalidUseOfNull() { raiseRuntimeError(RuntimeError::InvalidUseOfNull); }

// What the VARIANT's IDispatch stands for, kept so that a value gives back the
// very reference it was made from.
using Reference = std::variant<std::monostate, ObjectRef, PictureRef>;

bool isNumber(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BOOL: case VT_UI1:
      return true;
    default:
      return false;
  }
}

bool isNotANumber(const VARIANT& value) {
  return (value.vt == VT_R8 && std::isnan(value.dblVal)) ||
         (value.vt == VT_R4 && std::isnan(value.fltVal));
}

// A number (Empty reads as 0) converted by OLE. A Boolean takes part as the
// Integer it is, so True is -1 everywhere (OLE would make it 255 as a Byte),
// and NaN overflows every integer type (OLE would give the type's maximum).
VARIANT convertedNumber(const VARIANT& from, VARTYPE to) {
  if (from.vt == VT_NULL) invalidUseOfNull();
  if (!isNumber(from.vt)) typeMismatch();
  if (to != VT_R4 && to != VT_R8 && to != VT_BSTR && isNotANumber(from))
    raiseRuntimeError(RuntimeError::Overflow);
  VARIANT number = from;  // holds nothing that needs clearing
  if (number.vt == VT_BOOL) number.vt = VT_I2;
  VARIANT converted;
  VariantInit(&converted);
  const HRESULT result = changeVariantType(converted, number, kAutomationLocale, to);
  checkResult(result);
  return converted;
}

template <typename T>
T inRange(double value) {
  return static_cast<T>(roundedInRange(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

}  // namespace

struct Variant::Value {
  VARIANT variant;  // as OLE holds it: owns its BSTR or interface reference
  Reference reference;
};

Variant::Value& Variant::value() noexcept { return *std::launder(reinterpret_cast<Value*>(storage_)); }
const Variant::Value& Variant::value() const noexcept {
  return *std::launder(reinterpret_cast<const Value*>(storage_));
}

// VT_EMPTY is 0, so a zeroed VARIANT is Empty.
Variant::Variant() noexcept {
  static_assert(sizeof(Value) <= sizeof(storage_) && alignof(Value) <= alignof(std::max_align_t),
                "the value fits the storage a Variant sets aside");
  static_assert(std::is_standard_layout_v<Variant> && std::is_standard_layout_v<Value>,
                "a Variant's VARIANT lies at its own address (see toVariant)");
  new (storage_) Value{};
}

Variant::Variant(const Variant& other) {
  new (storage_) Value{};
  if (const HRESULT result = copyVariant(value().variant, other.value().variant); FAILED(result))
    raiseFailedResult(result);
  value().reference = other.value().reference;
}

Variant::Variant(Variant&& other) noexcept {
  new (storage_) Value{other.value().variant, std::move(other.value().reference)};
  VariantInit(&other.value().variant);
}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) *this = Variant(other);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this == &other) return *this;
  VariantClear(&value().variant);
  value().variant = other.value().variant;
  VariantInit(&other.value().variant);
  value().reference = std::move(other.value().reference);
  return *this;
}

Variant::~Variant() {
  VariantClear(&value().variant);
  value().~Value();
}

// Each factory builds the Empty value and fills in its VARIANT.
Variant Variant::Null() { Variant v; v.value().variant.vt = VT_NULL; return v; }
Variant Variant::Missing() {
  Variant v;
  v.value().variant.vt = VT_ERROR;
  v.value().variant.scode = DISP_E_PARAMNOTFOUND;
  return v;
}
Variant Variant::Integer(std::int16_t value) { Variant v; v.value().variant.vt = VT_I2; v.value().variant.iVal = value; return v; }
Variant Variant::Long(std::int32_t value) { Variant v; v.value().variant.vt = VT_I4; v.value().variant.lVal = value; return v; }
Variant Variant::Single(float value) { Variant v; v.value().variant.vt = VT_R4; v.value().variant.fltVal = value; return v; }
Variant Variant::Double(double value) { Variant v; v.value().variant.vt = VT_R8; v.value().variant.dblVal = value; return v; }
Variant Variant::Byte(std::uint8_t value) { Variant v; v.value().variant.vt = VT_UI1; v.value().variant.bVal = value; return v; }
Variant Variant::Boolean(bool value) {
  Variant v;
  v.value().variant.vt = VT_BOOL;
  v.value().variant.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}
Variant Variant::String(std::string value) {
  Variant v;
  v.value().variant.bstrVal = newBstr(value);
  v.value().variant.vt = VT_BSTR;
  return v;
}
Variant Variant::Object(ObjectRef value) {
  Variant v;
  v.value().variant.pdispVal = comDispatchOf(value);
  v.value().variant.vt = VT_DISPATCH;
  v.value().reference = std::move(value);
  return v;
}
Variant Variant::Picture(PictureRef value) {
  Variant v;
  v.value().variant.pdispVal = pictureDispatchOf(value);
  v.value().variant.vt = VT_DISPATCH;
  v.value().reference = std::move(value);
  return v;
}

VariantType Variant::type() const {
  switch (value().variant.vt) {
    case VT_EMPTY: return VariantType::Empty;
    case VT_NULL: return VariantType::Null;
    case VT_I2: return VariantType::Integer;
    case VT_I4: return VariantType::Long;
    case VT_R4: return VariantType::Single;
    case VT_R8: return VariantType::Double;
    case VT_BSTR: return VariantType::String;
    case VT_BOOL: return VariantType::Boolean;
    case VT_UI1: return VariantType::Byte;
    case VT_DISPATCH:
      return std::holds_alternative<PictureRef>(value().reference) ? VariantType::Picture
                                                                    : VariantType::Object;
    default: return VariantType::Missing;  // VT_ERROR, the one type left
  }
}

// Strings are read by the number text both backends share, which OLE's own
// reading differs from (it takes "1,000", "$5" and "(5)", reads "&HFFFF" as a
// Long as 65535, and knows no "True"); numbers go through OLE.
double Variant::toDouble() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return doubleOfString(utf8OfBstr(v.bstrVal));
  return convertedNumber(v, VT_R8).dblVal;
}

float Variant::toSingle() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return singleOfString(utf8OfBstr(v.bstrVal));
  // OLE refuses infinities and NaN as a Single; the value keeps them.
  if (v.vt == VT_R8 && !std::isfinite(v.dblVal)) return static_cast<float>(v.dblVal);
  return convertedNumber(v, VT_R4).fltVal;
}

std::int16_t Variant::toInteger() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return roundToInteger(doubleOfString(utf8OfBstr(v.bstrVal)));
  return convertedNumber(v, VT_I2).iVal;
}

std::int32_t Variant::toLong() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return inRange<std::int32_t>(doubleOfString(utf8OfBstr(v.bstrVal)));
  return convertedNumber(v, VT_I4).lVal;
}

std::uint8_t Variant::toByte() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return inRange<std::uint8_t>(doubleOfString(utf8OfBstr(v.bstrVal)));
  return convertedNumber(v, VT_UI1).bVal;
}

bool Variant::toBoolean() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return booleanOfString(utf8OfBstr(v.bstrVal));
  return convertedNumber(v, VT_BOOL).boolVal != VARIANT_FALSE;
}

// Numbers as OLE writes them in English: up to 15 significant digits of a
// Double and 7 of a Single.
std::string Variant::toString() const {
  const VARIANT& v = value().variant;
  if (v.vt == VT_BSTR) return utf8OfBstr(v.bstrVal);
  if (v.vt == VT_BOOL) return v.boolVal != VARIANT_FALSE ? "True" : "False";
  const OwnedVariant text(convertedNumber(v, VT_BSTR));
  return utf8OfBstr(text.value.bstrVal);
}

ObjectRef Variant::toObject() const {
  if (value().variant.vt == VT_EMPTY) return nullptr;
  if (const auto* object = std::get_if<ObjectRef>(&value().reference)) return *object;
  typeMismatch();
}

PictureRef Variant::toPicture() const {
  if (value().variant.vt == VT_EMPTY) return nullptr;
  if (const auto* picture = std::get_if<PictureRef>(&value().reference)) return *picture;
  if (const auto* object = std::get_if<ObjectRef>(&value().reference); object && !*object) return nullptr;
  typeMismatch();
}

// The VARIANT is the first member of the Value that fills the storage, which
// is the Variant's first member: all three share one address.
VARIANT toVariant(const Variant& value) {
  VARIANT copy;
  VariantInit(&copy);
  const auto& held = *std::launder(reinterpret_cast<const VARIANT*>(&value));
  checkResult(copyVariant(copy, held));
  return copy;
}

}  // namespace pixmura::platform
