#pragma once
// The form's saved properties of a control as the IPropertyBag the control
// loads itself from and saves itself to.
#include <windows.h>
#include <ocidl.h>

#include "host/windows/com_object.hpp"
#include "pixmura/platform/hosting/property_bag.hpp"

namespace pixmura::host::windows {

class ComPropertyBag final : public ComObject<IPropertyBag> {
 public:
  // The bag must outlive every use the control makes of this object.
  explicit ComPropertyBag(platform::PropertyBag& bag) : bag_(bag) {}

  // E_INVALIDARG for a name the bag does not hold, so the control takes its default.
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
  STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override;

 private:
  platform::PropertyBag& bag_;
};

}  // namespace pixmura::host::windows
