/*
 * Translates entries of the interface table into the kinds, flags and text that the checks compare
 * with what OLE reports. A type becomes text first, through scalarType if it is simple and through
 * a GUID if it is user-defined. Parameters are built on that text, and the vtable list is the
 * dispatch list with the result added. The functions keep no state and take nothing from the
 * library under check.
 */
#include "tests/windows/typelib/expected_description.hpp"

#include <ocidl.h>

#include <stdexcept>
#include <utility>

namespace pixmura::checks {

namespace {

using typelib::MemberKind;
using typelib::Parameter;
using typelib::ParamType;
using typelib::TypeKind;

std::string pointerTo(const std::string& type) { return "PTR(" + type + ")"; }

VARTYPE scalarType(ParamType type) {
  switch (type) {
    case ParamType::Integer:
      return VT_I2;
    case ParamType::Long:
      return VT_I4;
    case ParamType::String:
      return VT_BSTR;
    case ParamType::Boolean:
      return VT_BOOL;
    case ParamType::Byte:
      return VT_UI1;
    case ParamType::Object:
      return VT_DISPATCH;
    case ParamType::Picture:
    case ParamType::OrderConstants:
      break;
  }
  // Pictures and enumerations have no scalar VARTYPE. expectedTypeText handles both before it
  // calls here, so this is reached when such a parameter carries a default value.
  throw std::logic_error("not a scalar type");
}

// Automation writes Boolean true as -1.
std::string expectedDefault(const Parameter& parameter) {
  if (!parameter.defaultValue) return {};
  const VARTYPE type = scalarType(parameter.type);
  // A Boolean default of 1 gives -(true), which is -1, and 0 stays 0; other types keep their
  // number.
  const std::int32_t value = type == VT_BOOL ? -(*parameter.defaultValue != 0) : *parameter.defaultValue;
  return typeName(type) + " " + std::to_string(value);
}

ParameterText expectedParameter(const Parameter& parameter) {
  // Every parameter is an input, also one passed by reference, which becomes in and out: 1 | 2 =
  // 3. An optional one with a default value gets 1 | 0x10 | 0x20 = 0x31.
  unsigned flags = PARAMFLAG_FIN;
  if (parameter.byRef) flags |= PARAMFLAG_FOUT;
  if (parameter.optional) flags |= PARAMFLAG_FOPT;
  if (parameter.defaultValue) flags |= PARAMFLAG_FHASDEFAULT;
  const std::string type = expectedTypeText(parameter.type);
  return {parameter.byRef ? pointerTo(type) : type, flags, expectedDefault(parameter)};
}

}  // namespace

TYPEKIND listedKind(TypeKind kind) {
  switch (kind) {
    case TypeKind::DualInterface:
    case TypeKind::DispInterface:
      return TKIND_DISPATCH;
    case TypeKind::CoClass:
      return TKIND_COCLASS;
    case TypeKind::Enumeration:
      return TKIND_ENUM;
  }
  // No real type has this kind, so a value outside the enumeration cannot match by accident.
  return TKIND_MAX;
}

// Bits of the table that have no row here are dropped. A class marked tfControl ends up with 0x20
// | 0x2 = 0x22.
WORD expectedTypeFlags(const typelib::TypeDescription& type) {
  constexpr std::pair<unsigned, WORD> kFlags[] = {
      {typelib::tfHidden, TYPEFLAG_FHIDDEN},
      {typelib::tfNonExtensible, TYPEFLAG_FNONEXTENSIBLE},
      {typelib::tfDual, TYPEFLAG_FDUAL},
      {typelib::tfOleAutomation, TYPEFLAG_FOLEAUTOMATION},
      {typelib::tfControl, TYPEFLAG_FCONTROL},
  };
  WORD flags = 0;
  for (const auto& [ours, ole] : kFlags)
    if (type.flags & ours) flags |= ole;
  // A class that hosts create through its factory.
  if (type.kind == TypeKind::CoClass) flags |= TYPEFLAG_FCANCREATE;
  return flags;
}

INVOKEKIND expectedInvokeKind(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
      return INVOKE_FUNC;
    case MemberKind::PropertyGet:
      return INVOKE_PROPERTYGET;
    case MemberKind::PropertyPut:
      return INVOKE_PROPERTYPUT;
  }
  return INVOKE_FUNC;
}

std::string expectedTypeText(ParamType type) {
  switch (type) {
    case ParamType::Picture:
      // An interface is passed as a pointer to the user-defined type, an enumeration by value. A
      // picture passed by reference therefore has two PTR levels.
      return pointerTo("USERDEFINED " + guidText(IID_IPictureDisp));
    case ParamType::OrderConstants:
      return "USERDEFINED " + std::string(typelib::orderEnumeration().guid);
    default:
      return typeName(scalarType(type));
  }
}

std::vector<ParameterText> expectedDispatchParameters(const typelib::Member& member) {
  std::vector<ParameterText> parameters;
  for (const Parameter& parameter : member.parameters)
    parameters.push_back(expectedParameter(parameter));
  return parameters;
}

std::vector<ParameterText> expectedVtableParameters(const typelib::Member& member) {
  std::vector<ParameterText> parameters = expectedDispatchParameters(member);
  // The vtable function itself returns an HRESULT, so the result travels through a last pointer
  // parameter. A Boolean property get ends with PTR(BOOL) and the flags 2 | 8 = 0xA.
  if (member.result)
    parameters.push_back({pointerTo(expectedTypeText(*member.result)),
                          PARAMFLAG_FOUT | PARAMFLAG_FRETVAL, {}});
  return parameters;
}

std::vector<std::string> expectedVtableNames(const typelib::Member& member) {
  // The function's own name comes first, then the names in the order of expectedVtableParameters.
  std::vector<std::string> names{std::string(member.name)};
  for (const Parameter& parameter : member.parameters) names.emplace_back(parameter.name);
  if (member.result) names.emplace_back(typelib::kResultParameterName);
  return names;
}

}  // namespace pixmura::checks
