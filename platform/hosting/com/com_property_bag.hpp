#pragma once
// Property bags across COM: the container's IPropertyBag as the platform's bag
// that the control reads and writes, and the platform's bag as an IPropertyBag
// that a host hands to a control it loads. Windows only.
#include "platform/com/com_types.hpp"
#include "platform/hosting/property_bag.hpp"

namespace pixmura::platform {

// Borrows bag and errorLog (which may be null) for as long as it lives. An entry
// the bag does not hold reads as the default; the bag's failures raise.
class ComPropertyBag final : public PropertyBag {
 public:
  ComPropertyBag(IPropertyBag* bag, IErrorLog* errorLog) : bag_(bag), errorLog_(errorLog) {}

  Variant ReadProperty(std::string_view name, const Variant& defaultValue) override;
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override;

 private:
  IPropertyBag* bag_;
  IErrorLog* errorLog_;
};

// A new COM object over bag, which must outlive it; one reference, the caller's.
// A name the bag does not hold reads as E_INVALIDARG, so a control takes its
// default; a caller that asks for a type gets the value in it.
IPropertyBag* comPropertyBagOf(PropertyBag& bag);

}  // namespace pixmura::platform
