#pragma once
// The C++ header of the control's automation interface, printed from the
// interface table: the dual interface with its functions in vtable order and
// their exact signatures, the event interface, the enumeration and the
// identifiers, in namespace pixmura::com. The COM server implements the dual
// interface from it, so its vtable is the one the type library describes.
#include <string>

#include "core/control/type_library.hpp"

namespace pixmura::tools {

std::string interfaceHeader(const typelib::TypeLibrary& library);

}  // namespace pixmura::tools
