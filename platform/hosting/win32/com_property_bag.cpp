/*
 * Carries properties between COM's IPropertyBag and the library's PropertyBag, in both directions.
 * PlatformPropertyBag shows a PropertyBag to COM callers, while ComPropertyBag lets the library's
 * own code use a COM bag. Both convert values between Variant and VARIANT, and both take
 * E_INVALIDARG from a read as the sign of a missing entry.
 */
#include "platform/hosting/com/com_property_bag.hpp"

#include <windows.h>
#include <ocidl.h>
#include <oleauto.h>

#include "platform/com/com_boundary.hpp"
#include "platform/com/wide_text.hpp"
#include "platform/com/com_errors.hpp"
#include "platform/automation/win32/owned_variant.hpp"
#include "platform/com/win32/com_implementation.hpp"

namespace pixmura::platform {

namespace {

class PlatformPropertyBag final : public ComImplementation<AlsoAnswers<>, IPropertyBag> {
 public:
  // Keeps only a reference: bag must outlive every COM reference to this object.
  explicit PlatformPropertyBag(PropertyBag& bag) : bag_(bag) {}

  // A missing entry is E_INVALIDARG, as containers report it; a caller that asks
  // for a type gets the value in it.
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    if (!name || !value) return E_POINTER;
    // Taken first, because VariantInit below resets the type the caller asked for.
    const VARTYPE wanted = value->vt;
    HRESULT result = S_OK;
    const HRESULT call = guardedCall(IID_IPropertyBag, [&] {
      // Missing as the default tells an absent entry from one stored as Empty.
      const Variant read = bag_.ReadProperty(utf8Of(name), Variant::Missing());
      if (read.isMissing()) {
        result = E_INVALIDARG;
        return;
      }
      OwnedVariant found(toVariant(read));
      VariantInit(value);
      // A stored Long 5 asked for as VT_BSTR arrives as a string; VT_EMPTY takes the value in its
      // own type.
      result = wanted == VT_EMPTY ? copyVariant(*value, found.value)
                                  : changeVariantType(*value, found.value, kAutomationLocale, wanted);
    });
    return FAILED(call) ? call : result;
  }

  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override {
    if (!name || !value) return E_POINTER;
    return guardedCall(IID_IPropertyBag,
                       [&] { bag_.WriteProperty(utf8Of(name), fromVariant(*value), Variant()); });
  }

 private:
  PropertyBag& bag_;
};

}  // namespace

Variant ComPropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) {
  const std::wstring wide = wideOf(name);
  OwnedVariant value;
  const HRESULT result = bag_->Read(wide.c_str(), &value.value, errorLog_);
  // Only a missing entry falls back to the default; other failures go through checkComResult.
  if (result == E_INVALIDARG) return defaultValue;
  checkComResult(result);
  return fromVariant(value.value);
}

void ComPropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant&) {
  const std::wstring wide = wideOf(name);
  OwnedVariant written(toVariant(value));
  const HRESULT result = bag_->Write(wide.c_str(), &written.value);
  checkComResult(result);
}

IPropertyBag* comPropertyBagOf(PropertyBag& bag) { return new PlatformPropertyBag(bag); }

}  // namespace pixmura::platform
