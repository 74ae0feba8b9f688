#pragma once
// A VARIANT that clears what it holds when it goes, and OLE's copies and
// conversions of VARIANTs.
#include <windows.h>
#include <oleauto.h>

namespace pixmura::platform {

struct OwnedVariant {
  VARIANT value;

  OwnedVariant() noexcept { VariantInit(&value); }
  explicit OwnedVariant(const VARIANT& taken) noexcept : value(taken) {}
  ~OwnedVariant() { VariantClear(&value); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
};

// MinGW declares the sources of these without const; OLE only reads them.
inline HRESULT copyVariant(VARIANT& to, const VARIANT& from) {
  return VariantCopy(&to, const_cast<VARIANT*>(&from));
}
inline HRESULT changeVariantType(VARIANT& to, const VARIANT& from, LCID locale, VARTYPE type) {
  return VariantChangeTypeEx(&to, const_cast<VARIANT*>(&from), locale, 0, type);
}

}  // namespace pixmura::platform
