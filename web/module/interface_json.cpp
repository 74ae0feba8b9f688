/*
 * Builds one JSON text from the interface table by plain string concatenation. Members and events
 * are both type descriptions, so they share one path: each member becomes an object, and the
 * objects are joined into an array. The enumeration is written apart, as an object from enumerator
 * name to number. No state is kept, so each call builds the text anew.
 */
#include "web/module/interface_json.hpp"

#include <string_view>

#include "core/control/member_declarations.hpp"
#include "core/control/type_library.hpp"

namespace pixmura::web {

namespace {

using typelib::MemberKind;

std::string_view kindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::Method: return "method";
    case MemberKind::PropertyGet: return "get";
    case MemberKind::PropertyPut: return "put";
  }
  // Reached only by a kind the switch doesn't list, which is then reported as a method.
  return "method";
}

// The table's texts are plain ASCII; quotes and backslashes are all that need escaping.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // The backslash goes in ahead of the character, so a"b comes out as "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string memberJson(const typelib::Member& m) {
  std::string out = "{\"name\":" + quoted(m.name) + ",\"kind\":" + quoted(kindName(m.kind)) +
                    ",\"dispId\":" + std::to_string(m.dispId) + ",\"params\":[";
  for (std::size_t i = 0; i < m.parameters.size(); ++i) {
    const auto& p = m.parameters[i];
    if (i) out += ',';
    // The default key appears only when a default is present. The test is for presence, not for
    // the number, so a default of 0 is still written.
    out += "{\"name\":" + quoted(p.name) + ",\"type\":" + quoted(typelib::declaredTypeName(p.type)) +
           ",\"byRef\":" + (p.byRef ? "true" : "false") + ",\"optional\":" + (p.optional ? "true" : "false") +
           (p.defaultValue ? ",\"default\":" + std::to_string(*p.defaultValue) : "") + "}";
  }
  out += "],\"result\":";
  // A member without a result gets a bare JSON null, not a quoted type name.
  out += m.result ? quoted(typelib::declaredTypeName(*m.result)) : "null";
  return out + ",\"help\":" + quoted(m.helpString) + "}";
}

std::string membersJson(const typelib::TypeDescription& type) {
  std::string out = "[";
  for (std::size_t i = 0; i < type.members.size(); ++i) out += (i ? "," : "") + memberJson(type.members[i]);
  return out + "]";
}

}  // namespace

std::string interfaceJson() {
  std::string out = "{\"members\":" + membersJson(typelib::defaultInterface()) +
                    ",\"events\":" + membersJson(typelib::eventInterface()) + ",\"enumerations\":{" +
                    quoted(typelib::orderEnumeration().name) + ":{";
  const auto enumerators = typelib::orderEnumeration().enumerators;
  for (std::size_t i = 0; i < enumerators.size(); ++i)
    out += (i ? "," : "") + quoted(enumerators[i].name) + ":" + std::to_string(enumerators[i].value);
  // Closes the named enumeration, the enumerations object and the outer object, in that order.
  return out + "}}}";
}

}  // namespace pixmura::web
