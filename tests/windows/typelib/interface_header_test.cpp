// The header the COM server implements the dual interface from agrees with the
// type library that OLE calls it by: each function at the vtable offset the
// library gives, with the parameters it gives, and the same identifiers.
#include <pixmura_com_interface.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/control/type_library.hpp"
#include "tests/windows/typelib/checked_library.hpp"
#include "tests/windows/typelib/type_info_access.hpp"

namespace pixmura::checks {
namespace {

using com::_Pixmura;
using typelib::MemberKind;

// A C++ parameter type in typeText's terms. VARIANT_BOOL is a short to C++, so
// a Boolean reads as I2 here; its calls are the same.
template <class T>
struct TypeText;
// Peels one pointer level and recurses, so a BSTR* reads as PTR(BSTR). The full specializations
// below win over this one for the pointer types that a type library treats as a type of their own.
// A parameter type without a specialization does not compile.
template <class T>
struct TypeText<T*> {
  static std::string text() { return "PTR(" + TypeText<T>::text() + ")"; }
};
template <>
struct TypeText<SHORT> {
  static std::string text() { return "I2"; }
};
template <>
struct TypeText<LONG> {
  static std::string text() { return "I4"; }
};
// BSTR is itself a typedef of a character pointer. Without this specialization the pointer form
// above would take it and then ask for the text of the character type, which has none.
template <>
struct TypeText<BSTR> {
  static std::string text() { return "BSTR"; }
};
template <>
struct TypeText<BYTE> {
  static std::string text() { return "UI1"; }
};
// A type library has a variant type of its own for an IDispatch pointer, so no PTR appears around
// it.
template <>
struct TypeText<IDispatch*> {
  static std::string text() { return "DISPATCH"; }
};
// Unlike IDispatch, this interface is known to a type library only by reference to its
// description, so the pointer is spelled out. An IPictureDisp** therefore reads
// PTR(PTR(USERDEFINED ...)).
template <>
struct TypeText<IPictureDisp*> {
  static std::string text() { return "PTR(USERDEFINED " + guidText(IID_IPictureDisp) + ")"; }
};
// Passed by value, hence no PTR. The table's identifier is already in guidText's form and needs no
// conversion.
template <>
struct TypeText<com::OrderConstants> {
  static std::string text() {
    return "USERDEFINED " + std::string(typelib::orderEnumeration().guid);
  }
};

// GCC's C++ ABI keeps 1 + the function's vtable offset in bytes in a pointer
// to a virtual member function.
template <class Function>
std::ptrdiff_t vtableOffsetOf(Function function) {
  // Mirrors the two machine words of such a pointer: 8 bytes in a 32-bit build, 16 in a 64-bit
  // one. An ABI with another size stops at the assertion below.
  struct {
    std::ptrdiff_t pointer;
    std::ptrdiff_t adjustment;
  } representation;
  static_assert(sizeof function == sizeof representation);
  std::memcpy(&representation, &function, sizeof representation);
  // In a 32-bit build the first function after IDispatch's seven lies at offset 28 and is stored
  // as 29.
  return representation.pointer - 1;
}

struct HeaderFunction {
  std::string name;
  std::ptrdiff_t vtableOffset;
  std::vector<std::string> parameters;
};

// Deduces the parameter list from the member pointer, so the texts come from the header's own
// signature and keep its order. A function that does not return HRESULT does not match. One
// without parameters gives an empty list.
template <class... Parameters>
HeaderFunction headerFunction(std::string name,
                              HRESULT (STDMETHODCALLTYPE _Pixmura::*function)(Parameters...)) {
  return {std::move(name), vtableOffsetOf(function), {TypeText<Parameters>::text()...}};
}

// The header's functions in its declaration order; a name it lacks does not compile.
std::vector<HeaderFunction> headerFunctions() {
  // The order matters: the test pairs this list with the table's members by index. A new member
  // needs its entry here at the same place.
  return {
      headerFunction("Refresh", &_Pixmura::Refresh),
      headerFunction("LoadBitmap", &_Pixmura::LoadBitmap),
      headerFunction("LoadSprite", &_Pixmura::LoadSprite),
      headerFunction("ConvertToSprite", &_Pixmura::ConvertToSprite),
      headerFunction("ShowBitmap", &_Pixmura::ShowBitmap),
      headerFunction("ShowSprite", &_Pixmura::ShowSprite),
      headerFunction("RemoveBitmap", &_Pixmura::RemoveBitmap),
      headerFunction("RemoveSprite", &_Pixmura::RemoveSprite),
      headerFunction("UnloadBitmap", &_Pixmura::UnloadBitmap),
      headerFunction("UnloadSprite", &_Pixmura::UnloadSprite),
      headerFunction("DrawBitmap", &_Pixmura::DrawBitmap),
      headerFunction("DrawSprite", &_Pixmura::DrawSprite),
      headerFunction("get_Enabled", &_Pixmura::get_Enabled),
      headerFunction("put_Enabled", &_Pixmura::put_Enabled),
      headerFunction("SetNewObject", &_Pixmura::SetNewObject),
      headerFunction("About", &_Pixmura::About),
      headerFunction("get_SpriteOrder", &_Pixmura::get_SpriteOrder),
      headerFunction("put_SpriteOrder", &_Pixmura::put_SpriteOrder),
      headerFunction("TransferBitmap", &_Pixmura::TransferBitmap),
      headerFunction("TransferSprite", &_Pixmura::TransferSprite),
  };
}

// How C++ names a member's function: properties by get_ and put_.
std::string functionName(const typelib::Member& member) {
  // There is no default label, so a compiler that warns of unhandled enumerators points here when
  // a MemberKind is added.
  switch (member.kind) {
    case MemberKind::PropertyGet:
      return "get_" + std::string(member.name);
    case MemberKind::PropertyPut:
      return "put_" + std::string(member.name);
    case MemberKind::Method:
      break;
  }
  return std::string(member.name);
}

// The library's parameter types as C++ spells them, with Boolean as I2.
std::vector<std::string> parameterTypes(ITypeInfo& vtable, const FUNCDESC& function) {
  std::vector<std::string> types;
  // The loop takes each parameter by value because its text is edited: PTR(BOOL) becomes PTR(I2).
  // An identifier inside the text cannot match, since it holds only hexadecimal digits and dashes.
  for (ParameterText parameter : parametersOf(vtable, function)) {
    if (const auto at = parameter.type.find("BOOL"); at != std::string::npos)
      parameter.type.replace(at, 4, "I2");
    types.push_back(parameter.type);
  }
  return types;
}

std::string listedGuid(std::string_view name) {
  const ComPtr<ITypeInfo> type = listedType(tableIndexOf(name));
  return guidText(TypeAttributes(*type.Get())->guid);
}

TEST(InterfaceHeader, DeclaresEachFunctionAtTheLibrarysVtableOffsetWithItsParameters) {
  const auto members = typelib::defaultInterface().members;
  const std::vector<HeaderFunction> header = headerFunctions();
  // Fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(header.size(), members.size());
  const ComPtr<ITypeInfo> vtable = writtenType(tableIndexOf(typelib::defaultInterface().name));
  for (std::size_t i = 0; i < members.size(); ++i) {
    SCOPED_TRACE(header[i].name);
    EXPECT_EQ(header[i].name, functionName(members[i]));
    const FunctionDescription function(*vtable.Get(), static_cast<UINT>(i));
    // Both offsets count bytes from the start of the whole vtable, inherited functions included.
    EXPECT_EQ(header[i].vtableOffset, function->oVft);
    EXPECT_EQ(header[i].parameters, parameterTypes(*vtable.Get(), *function));
  }
}

TEST(InterfaceHeader, IdentifiersAreTheLibrarys) {
  // The identifier attached to the C++ type and the named constant are separate definitions in
  // use, so each is compared. One underscore marks the default interface, two the event interface.
  EXPECT_EQ(guidText(__uuidof(com::_Pixmura)), listedGuid(typelib::defaultInterface().name));
  EXPECT_EQ(guidText(com::IID__Pixmura), listedGuid(typelib::defaultInterface().name));
  EXPECT_EQ(guidText(__uuidof(com::__Pixmura)), listedGuid(typelib::eventInterface().name));
  EXPECT_EQ(guidText(com::DIID___Pixmura), listedGuid(typelib::eventInterface().name));
  EXPECT_EQ(guidText(com::CLSID_Pixmura), listedGuid(typelib::controlClass().name));
  EXPECT_EQ(guidText(com::LIBID_PixmuraControl), guidText(LibraryAttributes(checkedLibrary())->guid));
}

TEST(InterfaceHeader, EnumerationHasTheLibrarysValues) {
  const ComPtr<ITypeInfo> enumeration = listedType(tableIndexOf(typelib::orderEnumeration().name));
  const std::pair<const char*, long> header[] = {{"ocOrderByTime", com::ocOrderByTime},
                                                 {"ocOrderByNumber", com::ocOrderByNumber}};
  ASSERT_EQ(TypeAttributes(*enumeration.Get())->cVars, std::size(header));
  // Constants are paired by position, but each name is looked up by the constant's member
  // identifier.
  for (UINT i = 0; i < std::size(header); ++i) {
    const VariableDescription constant(*enumeration.Get(), i);
    EXPECT_EQ(documentationOf(*enumeration.Get(), constant->memid).name, header[i].first);
    EXPECT_EQ(V_I4(constant->lpvarValue), header[i].second);
  }
}

}  // namespace
}  // namespace pixmura::checks
