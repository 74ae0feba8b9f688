#pragma once
// Writes the control's type library from its interface table with OLE's own
// type library creation, so that every attribute lands as OLE records it,
// including those an IDL compiler would not take.
#include <string>

#include "core/control/type_library.hpp"

namespace pixmura::tools {

// Throws ComFailure naming the step that failed.
void writeTypeLibrary(const typelib::TypeLibrary& library, const std::wstring& file);

}  // namespace pixmura::tools
