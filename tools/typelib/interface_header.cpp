#include "tools/typelib/interface_header.hpp"

#include <stdexcept>

namespace pixmura::tools {

namespace {

using typelib::Member;
using typelib::MemberKind;
using typelib::Parameter;
using typelib::ParamType;
using typelib::TypeDescription;
using typelib::TypeKind;

std::string text(std::string_view view) { return std::string(view); }

std::string cppType(ParamType type) {
  switch (type) {
    case ParamType::Integer:
      return "SHORT";
    case ParamType::Long:
      return "LONG";
    case ParamType::String:
      return "BSTR";
    case ParamType::Boolean:
      return "VARIANT_BOOL";
    case ParamType::Byte:
      return "BYTE";
    case ParamType::Object:
      return "IDispatch*";
    case ParamType::Picture:
      return "IPictureDisp*";
    case ParamType::OrderConstants:
      return text(typelib::orderEnumeration().name);
  }
  throw std::logic_error("a parameter type without a C++ spelling");
}

// The fields of "1768244F-3EE3-4359-A028-B0AC2DD3C4E9" as C++ literals: 0x1768244F,
// 0x3EE3, 0x4359 and the eight bytes 0xA0, 0x28, ..., 0xE9.
struct GuidFields {
  std::string words;  // the first three
  std::string bytes;  // the last eight
};

GuidFields guidFields(std::string_view guid) {
  if (guid.size() != 36) throw std::invalid_argument("not an identifier: " + text(guid));
  GuidFields fields{"0x" + text(guid.substr(0, 8)) + ", 0x" + text(guid.substr(9, 4)) + ", 0x" +
                        text(guid.substr(14, 4)),
                    {}};
  const std::string bytes = text(guid.substr(19, 4)) + text(guid.substr(24, 12));
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    fields.bytes += (i == 0 ? "0x" : ", 0x") + bytes.substr(i, 2);
  return fields;
}

std::string guidInitializer(std::string_view guid) {
  const GuidFields fields = guidFields(guid);
  return "{" + fields.words + ", {" + fields.bytes + "}}";
}

std::string guidArguments(std::string_view guid) {
  const GuidFields fields = guidFields(guid);
  return fields.words + ", " + fields.bytes;
}

std::string identifierName(const TypeDescription& type) {
  switch (type.kind) {
    case TypeKind::DualInterface:
      return "IID_" + text(type.name);
    case TypeKind::DispInterface:
      return "DIID_" + text(type.name);
    case TypeKind::CoClass:
      return "CLSID_" + text(type.name);
    case TypeKind::Enumeration:
      return {};
  }
  return {};
}

std::string functionName(const Member& member) {
  switch (member.kind) {
    case MemberKind::PropertyGet:
      return "get_" + text(member.name);
    case MemberKind::PropertyPut:
      return "put_" + text(member.name);
    case MemberKind::Method:
      break;
  }
  return text(member.name);
}

std::string parameterList(const Member& member) {
  std::string list;
  auto add = [&](std::string declaration) {
    list += (list.empty() ? "" : ", ") + declaration;
  };
  for (const Parameter& p : member.parameters)
    add(cppType(p.type) + (p.byRef ? "* " : " ") + text(p.name));
  if (member.result) add(cppType(*member.result) + "* " + text(typelib::kResultParameterName));
  return list;
}

std::string enumerationDeclaration(const TypeDescription& type) {
  std::string out = "enum " + text(type.name) + " : LONG {\n";
  for (const auto& e : type.enumerators)
    out += "  " + text(e.name) + " = " + std::to_string(e.value) + ",\n";
  return out + "};\n\n";
}

std::string dualInterfaceDeclaration(const TypeDescription& type) {
  std::string out = "// After IDispatch's functions, in interface order.\nstruct " + text(type.name) +
                    " : public IDispatch {\n";
  for (const Member& m : type.members)
    out += "  virtual HRESULT STDMETHODCALLTYPE " + functionName(m) + "(" + parameterList(m) +
           ") = 0;\n";
  return out + "};\n\n";
}

std::string dispInterfaceDeclaration(const TypeDescription& type) {
  return "// Dispatch only: its members are called through IDispatch::Invoke.\nstruct " +
         text(type.name) + " : public IDispatch {};\n\n";
}

std::string declarationsOf(const typelib::TypeLibrary& library, TypeKind kind) {
  std::string out;
  for (const TypeDescription& type : library.types) {
    if (type.kind != kind) continue;
    if (kind == TypeKind::Enumeration) out += enumerationDeclaration(type);
    if (kind == TypeKind::DualInterface) out += dualInterfaceDeclaration(type);
    if (kind == TypeKind::DispInterface) out += dispInterfaceDeclaration(type);
  }
  return out;
}

std::string identifiers(const typelib::TypeLibrary& library) {
  std::string out = "inline constexpr GUID LIBID_" + text(library.name) + " = " +
                    guidInitializer(library.guid) + ";\n";
  for (const TypeDescription& type : library.types)
    if (const std::string name = identifierName(type); !name.empty())
      out += "inline constexpr GUID " + name + " = " + guidInitializer(type.guid) + ";\n";
  return out + "\n";
}

// __uuidof and IID_PPV_ARGS know the interfaces.
std::string uuidDeclarations(const typelib::TypeLibrary& library) {
  std::string out;
  for (const TypeDescription& type : library.types)
    if (type.kind == TypeKind::DualInterface || type.kind == TypeKind::DispInterface)
      out += "__CRT_UUID_DECL(pixmura::com::" + text(type.name) + ", " + guidArguments(type.guid) +
             ")\n";
  return out;
}

}  // namespace

std::string interfaceHeader(const typelib::TypeLibrary& library) {
  return "// The automation interface of " + text(library.name) +
         ", written from the control's interface\n"
         "// table by pixmura_typelib_writer with the type library: do not edit.\n"
         "#pragma once\n#include <ocidl.h>\n\nnamespace pixmura::com {\n\n" +
         declarationsOf(library, TypeKind::Enumeration) + identifiers(library) +
         declarationsOf(library, TypeKind::DualInterface) +
         declarationsOf(library, TypeKind::DispInterface) + "}  // namespace pixmura::com\n\n" +
         uuidDeclarations(library);
}

}  // namespace pixmura::tools
