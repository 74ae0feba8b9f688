// Placeholder until this subsystem is built; replaced by its owner.
#include "platform/hosting/property_bag.hpp"

#include <stdexcept>

namespace pixmura::platform {

// This member and the three below throw before touching any entry, so a caller gets an exception,
// not an empty bag or a default.
TextPropertyBag TextPropertyBag::parse(std::string_view) { throw std::logic_error("not built yet"); }
std::string TextPropertyBag::text() const { throw std::logic_error("not built yet"); }
Variant TextPropertyBag::ReadProperty(std::string_view, const Variant&) { throw std::logic_error("not built yet"); }
void TextPropertyBag::WriteProperty(std::string_view, const Variant&, const Variant&) { throw std::logic_error("not built yet"); }
// Being noexcept, it returns a value where the others throw.
bool TextPropertyBag::NameLess::operator()(std::string_view, std::string_view) const noexcept { return false; }

}  // namespace pixmura::platform
