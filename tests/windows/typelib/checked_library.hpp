#pragma once
// The type library under check (--typelib), loaded once, and its types by the
// table's names.
#include <oaidl.h>

#include <cstddef>
#include <string_view>

#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {

ITypeLib& checkedLibrary();
// The index of the table's type of that name.
std::size_t tableIndexOf(std::string_view name);
// As the library lists it: a dual interface in its dispatch form.
ComPtr<ITypeInfo> listedType(std::size_t index);
// As the writer describes it: a dual interface in its vtable form.
ComPtr<ITypeInfo> writtenType(std::size_t index);

}  // namespace pixmura::checks
