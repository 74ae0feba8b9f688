/*
 * Carries values between a control's VARIANTs and the platform bag. Both methods turn the name
 * into UTF-8, convert the value through com_values, and answer any exception with E_FAIL, because
 * a C++ exception must not cross a COM call.
 */
#include "host/windows/com_property_bag.hpp"

#include "host/windows/com_errors.hpp"
#include "host/windows/com_values.hpp"
#include "host/windows/wide_text.hpp"

namespace pixmura::host::windows {

STDMETHODIMP ComPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  if (!name || !value) return E_POINTER;
  try {
    const platform::Variant saved = bag_.ReadProperty(utf8Of(name), platform::Variant::Missing());
    if (saved.isMissing()) return E_INVALIDARG;
    // The caller may name the type it wants; VT_EMPTY takes the value as saved.
    const VARTYPE wanted = value->vt;
    OwnedVariant read;
    toComVariant(saved, read.value);
    // A saved Long 5 asked for as VT_BSTR is held in read as VT_I4 and converted to "5". The
    // caller's VARIANT is written only after the conversion succeeds, so a failure leaves it as it
    // came.
    if (wanted != VT_EMPTY && wanted != read.value.vt) {
      OwnedVariant converted;
      const HRESULT result =
          VariantChangeTypeEx(&converted.value, &read.value, kAutomationLocale, 0, wanted);
      if (FAILED(result)) return result;
      *value = converted.release();
      return S_OK;
    }
    *value = read.release();
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

STDMETHODIMP ComPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
  if (!name || !value) return E_POINTER;
  try {
    bag_.WriteProperty(utf8Of(name), fromComVariant(*value), platform::Variant());
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace pixmura::host::windows
