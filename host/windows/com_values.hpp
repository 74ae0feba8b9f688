#pragma once
// The model's values as VARIANTs and back. Strings and numbers convert in the
// English (United States) locale, whatever the user's.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <utility>

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::host::windows {

inline constexpr LCID kAutomationLocale = 0x0409;

// A VARIANT that clears what it holds when it goes.
struct OwnedVariant {
  VARIANT value;

  OwnedVariant() noexcept { VariantInit(&value); }
  ~OwnedVariant() { VariantClear(&value); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  // Hands what it holds to the caller.
  VARIANT release() noexcept { return std::exchange(value, VARIANT{}); }
};

// Reads through VT_BYREF. Types without a Variant of their own take the nearest
// (VT_I1, VT_UI2, VT_INT a Long; VT_UI4, VT_UINT, VT_I8, VT_UI8, VT_CY, VT_DATE,
// VT_DECIMAL a Double); VT_ERROR DISP_E_PARAMNOTFOUND is Missing; anything else
// raises 13 "Type mismatch".
platform::Variant fromComVariant(const VARIANT& value);
// Into an empty VARIANT: Missing as VT_ERROR DISP_E_PARAMNOTFOUND, objects as
// IDispatch. The picture objects of the platform have no VARIANT here: 13.
void toComVariant(const platform::Variant& value, VARIANT& out);
// Replaces what target holds, or what it refers to when it is VT_BYREF,
// converted to the type referred to (13 or 6 when the value does not fit).
void storeComVariant(const platform::Variant& value, VARIANT& target);

}  // namespace pixmura::host::windows
