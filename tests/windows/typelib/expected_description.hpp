#pragma once
// What the interface table says a type library holds, in the terms OLE reads it
// back in: type kinds and flags, invoke kinds, parameters as text.
#include <oaidl.h>

#include <string>
#include <vector>

#include "core/control/type_library.hpp"
#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {

// The kind under which the library lists a type: a dual interface by its
// dispatch form.
TYPEKIND listedKind(typelib::TypeKind kind);
// The flags of the type's written form (a dual interface's vtable form).
WORD expectedTypeFlags(const typelib::TypeDescription& type);
INVOKEKIND expectedInvokeKind(typelib::MemberKind kind);

std::string expectedTypeText(typelib::ParamType type);
// A vtable function ends with its property value's [out, retval] parameter.
std::vector<ParameterText> expectedVtableParameters(const typelib::Member& member);
std::vector<ParameterText> expectedDispatchParameters(const typelib::Member& member);
// A method's or property get's name and its parameters' names, as GetNames
// gives them (a property put's value is unnamed in a type library).
std::vector<std::string> expectedVtableNames(const typelib::Member& member);

}  // namespace pixmura::checks
