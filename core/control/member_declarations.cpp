/*
 * Turns entries of the interface table into declaration text, built from the inside out:
 * memberDeclaration joins the text of each parameter, and both it and parameterDeclaration take
 * type names from declaredTypeName. Nothing is kept between calls.
 */
#include "core/control/member_declarations.hpp"

#include <cstdio>

namespace pixmura::typelib {

std::string hexWord(std::int32_t value) {
  char text[16];
  // The cast prints a negative id as its 32 bits: -1 gives 0xFFFFFFFF. That is ten characters and
  // the terminator, well within the 16.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

std::string_view declaredTypeName(ParamType type) {
  switch (type) {
    case ParamType::Integer: return "Integer";
    case ParamType::Long: return "Long";
    case ParamType::String: return "String";
    case ParamType::Boolean: return "Boolean";
    case ParamType::Byte: return "Byte";
    case ParamType::Object: return "Object";
    case ParamType::Picture: return "Picture";
    case ParamType::OrderConstants: return "OrderConstants";
  }
  return "?";
}

std::string parameterDeclaration(const Parameter& p) {
  std::string text = p.optional ? "[Optional " : "";
  text += p.byRef ? "ByRef " : "ByVal ";
  text += std::string(p.name) + " As " + std::string(declaredTypeName(p.type));
  // The default is held as a number whatever the type. For a Boolean 0 reads False and anything
  // else True, while a Long 0 stays 0.
  if (p.defaultValue)
    text += " = " + (p.type == ParamType::Boolean ? std::string(*p.defaultValue ? "True" : "False")
                                                   : std::to_string(*p.defaultValue));
  return p.optional ? text + "]" : text;
}

std::string memberDeclaration(const Member& m) {
  // Any kind other than Method and PropertyGet is written as a Property Let.
  std::string text = m.kind == MemberKind::Method        ? "Sub "
                     : m.kind == MemberKind::PropertyGet ? "Property Get "
                                                         : "Property Let ";
  text += std::string(m.name) + "(";
  for (std::size_t i = 0; i < m.parameters.size(); ++i)
    text += (i ? ", " : "") + parameterDeclaration(m.parameters[i]);
  text += ")";
  if (m.result) text += " As " + std::string(declaredTypeName(*m.result));
  return text;
}

}  // namespace pixmura::typelib
