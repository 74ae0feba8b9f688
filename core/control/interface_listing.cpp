// The interface description printed for a reader, from the interface table.
#include "core/control/member_declarations.hpp"
#include "core/control/type_library.hpp"
#include "pixmura/control/library.hpp"

namespace pixmura {

namespace {

using namespace pixmura::typelib;

// Gives a member two lines, the second indented under the first. The help string comes after a
// colon only if there is one, so a member without one ends at its help context number.
std::string memberText(const Member& m) {
  std::string text = "  " + hexWord(m.dispId) + "  " + memberDeclaration(m);
  text += "\n      help context " + std::to_string(m.helpContext);
  if (!m.helpString.empty()) text += ": \"" + std::string(m.helpString) + "\"";
  return text + "\n";
}

// The switch has no default label, so a compiler can warn when a new TypeKind lacks a text here;
// until it gets one, its types are listed as "?".
std::string kindText(TypeKind kind) {
  switch (kind) {
    case TypeKind::DualInterface: return "dual interface";
    case TypeKind::CoClass: return "control class";
    case TypeKind::DispInterface: return "event interface";
    case TypeKind::Enumeration: return "enumeration";
  }
  return "?";
}

std::string typeText(const TypeDescription& t) {
  std::string text = "\n" + kindText(t.kind) + " " + std::string(t.name) + " " +
                     std::to_string(t.majorVersion) + "." + std::to_string(t.minorVersion) +
                     " {" + std::string(t.guid) + "}\n";
  // Tested on the default interface alone: the event source is printed with it unchecked.
  if (!t.defaultInterface.empty())
    text += "  default interface " + std::string(t.defaultInterface) + ", events " +
            std::string(t.defaultSource) + "\n";
  // Both loops run for every kind. An empty list adds nothing, so interfaces and enumerations need
  // no branch of their own.
  for (const Member& m : t.members) text += memberText(m);
  for (const Enumerator& e : t.enumerators)
    text += "  " + std::string(e.name) + " = " + std::to_string(e.value) + "\n";
  return text;
}

}  // namespace

// The library's own lines come first, then its types in the order of the table.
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
