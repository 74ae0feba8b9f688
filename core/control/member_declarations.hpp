#pragma once
// The interface's members written as a Visual Basic declaration, the form in
// which host programmers read them.
#include <string>
#include <string_view>

#include "core/control/type_library.hpp"

namespace pixmura::typelib {

// "0x60030002", as DISPIDs are written.
std::string hexWord(std::int32_t value);
// "Integer", "Picture", "OrderConstants".
std::string_view declaredTypeName(ParamType type);
// "ByRef BitmapNumber As Integer"; an optional one in brackets with its default.
std::string parameterDeclaration(const Parameter& parameter);
// "Sub LoadBitmap(ByRef BitmapNumber As Integer, ByRef BitmapFilename As String)",
// "Property Get Enabled() As Boolean".
std::string memberDeclaration(const Member& member);

}  // namespace pixmura::typelib
