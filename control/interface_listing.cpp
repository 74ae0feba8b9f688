// The interface description printed for a reader, from the interface table.
#include <cstdio>

#include "control/type_library.hpp"
#include "pixmura/control/library.hpp"

namespace pixmura {

namespace {

using namespace pixmura::typelib;

std::string typeName(ParamType type) {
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

// The cast to unsigned prints a negative id as its two's complement bits: 5 gives 0x00000005 and
// -1 gives 0xFFFFFFFF. Either way that is ten characters, which fit the buffer with their
// terminator.
std::string hex(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

// An optional by-value Boolean called Flag with default -1 gives "[Optional ByVal Flag As Boolean
// = True]". The closing bracket is added last so that it encloses the default.
std::string parameterText(const Parameter& p) {
  std::string text = p.optional ? "[Optional " : "";
  text += p.byRef ? "ByRef " : "ByVal ";
  text += std::string(p.name) + " As " + typeName(p.type);
  // The default is held as a number for whatever type the parameter has, so a Boolean needs
  // translating: zero reads False and anything else True. An optional parameter without a recorded
  // default gets no equals sign.
  if (p.defaultValue)
    text += " = " + (p.type == ParamType::Boolean ? std::string(*p.defaultValue ? "True" : "False")
                                                   : std::to_string(*p.defaultValue));
  return p.optional ? text + "]" : text;
}

std::string memberText(const Member& m) {
  // Whatever is neither a method nor a property read is listed as Property Let.
  std::string kind = m.kind == MemberKind::Method        ? "Sub "
                     : m.kind == MemberKind::PropertyGet ? "Property Get "
                                                         : "Property Let ";
  std::string text = "  " + hex(m.dispId) + "  " + kind + std::string(m.name) + "(";
  for (std::size_t i = 0; i < m.parameters.size(); ++i)
    text += (i ? ", " : "") + parameterText(m.parameters[i]);
  text += ")";
  // A member without a result ends at the closing parenthesis, even if it is a Property Get.
  if (m.result) text += " As " + typeName(*m.result);
  text += "\n      help context " + std::to_string(m.helpContext);
  if (!m.helpString.empty()) text += ": \"" + std::string(m.helpString) + "\"";
  return text + "\n";
}

std::string kindText(TypeKind kind) {
  switch (kind) {
    case TypeKind::DualInterface: return "dual interface";
    case TypeKind::CoClass: return "control class";
    case TypeKind::DispInterface: return "event interface";
    case TypeKind::Enumeration: return "enumeration";
  }
  return "?";
}

// Members and enumerators are both walked without asking for the kind; an empty list adds nothing,
// so an enumeration without members shows just its values.
std::string typeText(const TypeDescription& t) {
  std::string text = "\n" + kindText(t.kind) + " " + std::string(t.name) + " " +
                     std::to_string(t.majorVersion) + "." + std::to_string(t.minorVersion) +
                     " {" + std::string(t.guid) + "}\n";
  // A type that names no default interface skips this line, and its event source is then not
  // printed either.
  if (!t.defaultInterface.empty())
    text += "  default interface " + std::string(t.defaultInterface) + ", events " +
            std::string(t.defaultSource) + "\n";
  for (const Member& m : t.members) text += memberText(m);
  for (const Enumerator& e : t.enumerators)
    text += "  " + std::string(e.name) + " = " + std::to_string(e.value) + "\n";
  return text;
}

}  // namespace

// The library's own heading comes first, then its types in table order. Every piece ends its own
// line, so the pieces can be joined without separators.
std::string interfaceListing() {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  std::string text = "type library " + std::string(lib.name) + " " +
                     std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion) +
                     " {" + std::string(lib.guid) + "}\n  \"" + std::string(lib.helpString) +
                     "\", help file " + std::string(lib.helpFile) + ", context " +
                     std::to_string(lib.helpContext) + "\n  class " +
                     std::string(typelib::progId()) + "\n";
  for (const TypeDescription& t : lib.types) text += typeText(t);
  return text;
}

}  // namespace pixmura
