/*
 * Turns the control's type library description, the runtime's error texts and the picture format
 * readings into the Markdown that fills the generated parts of the reference page.
 * referencePartNames lists the parts a page must have and referencePart gives the text for one
 * name, so the two must agree: each name listed by the first needs an answer from the second.
 * Fixed names lead straight to a table builder; the others are split into a prefix and an entry
 * name, which is looked up in the default interface, the event interface or the order enumeration.
 */
#include "tools/reference/reference_parts.hpp"

#include <array>
#include <cctype>

#include "control/member_declarations.hpp"
#include "control/type_library.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/pictures/readers/picture_format.hpp"

namespace pixmura::tools {

namespace {

using namespace pixmura::typelib;
using platform::RuntimeError;

// The trailing space belongs to each prefix: it keeps the fixed name "members" from matching
// "member " and leaves the bare entry name once the prefix is cut off.
constexpr std::string_view kMemberPart = "member ";
constexpr std::string_view kEventPart = "event ";
constexpr std::string_view kEnumerationPart = "enumeration ";

// The runtime's errors that reach a host through the control's members.
constexpr std::array kPassedOnErrors{
    RuntimeError::Overflow,           RuntimeError::OutOfMemory,
    RuntimeError::TypeMismatch,       RuntimeError::FileNotFound,
    RuntimeError::PermissionDenied,   RuntimeError::PathFileAccessError,
    RuntimeError::PathNotFound,       RuntimeError::ObjectVariableNotSet,
    RuntimeError::ObjectDoesntSupport, RuntimeError::ArgumentNotOptional,
    RuntimeError::InvalidPicture,
};

std::string code(std::string_view text) { return "`" + std::string(text) + "`"; }

// The anchor a Markdown renderer gives the heading "### Name".
std::string anchorOf(std::string_view name) {
  // Letters are lowered, digits, "_" and "-" kept and other characters dropped, so "Progress"
  // gives "#progress". The casts to unsigned char matter because isalnum and tolower are undefined
  // for a negative char other than EOF.
  std::string anchor = "#";
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return anchor;
}

std::string_view kindName(TypeKind kind) {
  switch (kind) {
    case TypeKind::DualInterface: return "dual interface (default)";
    case TypeKind::CoClass: return "control class";
    case TypeKind::DispInterface: return "event interface (default source)";
    case TypeKind::Enumeration: return "enumeration";
  }
  // Reached only by a value outside the cases above. Without a default label, compilers can warn
  // when a new TypeKind has no case here.
  return "?";
}

std::string version(std::int16_t major, std::int16_t minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

// The library's own row comes first, then its types in table order. Braces are added here, so the
// tables must hold the identifiers without them.
std::string typeLibraryPart() {
  const TypeLibrary& lib = pixmuraTypeLibrary();
  std::string text = "| | name | version | identifier |\n|---|---|---|---|\n";
  text += "| type library | " + code(lib.name) + " | " + version(lib.majorVersion, lib.minorVersion) +
          " | " + code("{" + std::string(lib.guid) + "}") + " |\n";
  for (const TypeDescription& t : lib.types)
    text += "| " + std::string(kindName(t.kind)) + " | " + code(t.name) + " | " +
            version(t.majorVersion, t.minorVersion) + " | " + code("{" + std::string(t.guid) + "}") +
            " |\n";
  text += "\nProgID " + code(progId()) + "; help string \"" + std::string(lib.helpString) +
          "\"; help file " + code(lib.helpFile) + ", help context " +
          std::to_string(lib.helpContext) + ".\n";
  return text;
}

// The entries of the default interface with this name: a method, or a
// property's get and put.
std::vector<const Member*> entriesNamed(std::string_view name) {
  // The pointers lead into the interface's own member table, in its order, and are good only as
  // long as that table stays unchanged.
  std::vector<const Member*> entries;
  for (const Member& m : defaultInterface().members)
    if (m.name == name) entries.push_back(&m);
  return entries;
}

// Each name is compared only with the one before it, so a property's get and put must be
// neighbours in the interface table. Get A, put A, B gives A, B; get A, B, put A would list A
// twice, both in the members table and among the required parts.
std::vector<std::string_view> memberNames() {
  std::vector<std::string_view> names;
  for (const Member& m : defaultInterface().members)
    if (names.empty() || names.back() != m.name) names.push_back(m.name);
  return names;
}

// Needs at least one entry, since it looks at the first to tell a method from a property. A
// property with both accessors in table order get, put gives "property (get, put)"; an accessor
// that is not a get counts as a put.
std::string kindOf(const std::vector<const Member*>& entries) {
  if (entries.front()->kind == MemberKind::Method) return "method";
  std::string kinds;
  for (const Member* m : entries)
    kinds += (kinds.empty() ? "" : ", ") +
             std::string(m->kind == MemberKind::PropertyGet ? "get" : "put");
  return "property (" + kinds + ")";
}

// One row for each name, not for each entry: DISPID and help context come from the first entry, so
// a get and put of one name must share them for the row to hold for both.
std::string membersPart() {
  std::string text = "| member | kind | DISPID | help context |\n|---|---|---|---|\n";
  for (std::string_view name : memberNames()) {
    const auto entries = entriesNamed(name);
    text += "| [" + std::string(name) + "](" + anchorOf(name) + ") | " + kindOf(entries) + " | " +
            code(hexWord(entries.front()->dispId)) + " | " +
            std::to_string(entries.front()->helpContext) + " |\n";
  }
  return text;
}

std::string defaultText(const Parameter& p) {
  if (!p.optional) return "required";
  // This asks whether a default is recorded, not whether it is zero: a recorded 0 goes on to the
  // lines below and is written as "0", or as "False" for a Boolean.
  if (!p.defaultValue) return "optional; omitted, it is the empty value of its type";
  const std::string value = p.type == ParamType::Boolean ? (*p.defaultValue ? "True" : "False")
                                                         : std::to_string(*p.defaultValue);
  return "optional, default " + value;
}

// A method without parameters gets a sentence, as a table of headings alone would say nothing.
std::string parametersTable(const Member& m) {
  if (m.parameters.empty()) return "No parameters.\n";
  std::string text = "| parameter | type | passed | |\n|---|---|---|---|\n";
  for (const Parameter& p : m.parameters)
    text += "| " + code(p.name) + " | " + std::string(declaredTypeName(p.type)) + " | " +
            (p.byRef ? "by reference" : "by value") + " | " + defaultText(p) + " |\n";
  return text;
}

// Declarations, DISPID, help context and help string of entries that share them.
std::string entriesPart(const std::vector<const Member*>& entries) {
  const Member& first = *entries.front();
  std::string text = "```vb\n";
  // A property's get and put appear as two declarations in one code block; the text after the
  // block is taken from the first entry only.
  for (const Member* m : entries) text += memberDeclaration(*m) + "\n";
  text += "```\n\nDISPID " + code(hexWord(first.dispId)) + ", help context " +
          std::to_string(first.helpContext) + ". ";
  text += first.helpString.empty() ? "No help string.\n"
                                   : "Help string:\n\n> " + std::string(first.helpString) + "\n";
  // Only methods get a parameter table; a property's parameters show only as far as its
  // declaration above gives them.
  if (first.kind == MemberKind::Method) text += "\n" + parametersTable(first);
  return text;
}

std::optional<std::string> memberPart(std::string_view name) {
  const auto entries = entriesNamed(name);
  if (entries.empty()) return std::nullopt;
  return entriesPart(entries);
}

std::optional<std::string> eventPart(std::string_view name) {
  for (const Member& m : eventInterface().members)
    if (m.name == name) return entriesPart({&m});
  return std::nullopt;
}

// Just one enumeration is described, so a name other than its own gives nullopt rather than an
// empty table.
std::optional<std::string> enumerationPart(std::string_view name) {
  const TypeDescription& t = orderEnumeration();
  if (t.name != name) return std::nullopt;
  std::string text = "| name | value |\n|---|---|\n";
  for (const Enumerator& e : t.enumerators)
    text += "| " + code(e.name) + " | " + std::to_string(e.value) + " |\n";
  return text;
}

std::string platformErrorsPart() {
  std::string text = "| number | description |\n|---|---|\n";
  for (RuntimeError error : kPassedOnErrors) {
    // The enumerator's value is itself the number printed and the key for its text, so rows follow
    // the order of kPassedOnErrors, not the numbers.
    const auto number = static_cast<std::int32_t>(error);
    text += "| " + std::to_string(number) + " | \"" +
            std::string(platform::runtimeErrorText(number)) + "\" |\n";
  }
  return text;
}

std::string pictureFormatsPart() {
  std::string text = "| format | Linux | Windows |\n|---|---|---|\n";
  for (const auto& f : platform::pictureFormatReadings())
    text.append("| ").append(f.name).append(" | ").append(f.portable).append(" | ").append(f.windows).append(" |\n");
  return text;
}

// What follows the prefix, as a view into the caller's name: "event Progress" after "event " gives
// "Progress". A name equal to the prefix gives an empty view, not nullopt.
std::optional<std::string_view> after(std::string_view prefix, std::string_view name) {
  if (!name.starts_with(prefix)) return std::nullopt;
  return name.substr(prefix.size());
}

}  // namespace

// The page renewal treats these as required, so a member or event added to the interface tables
// makes the page fail until it has markers for that part. A new kind of part needs an entry here
// and a branch in referencePart.
std::vector<std::string> referencePartNames() {
  std::vector<std::string> names{"type-library", "members"};
  for (std::string_view name : memberNames()) names.push_back(std::string(kMemberPart) + std::string(name));
  for (const Member& m : eventInterface().members)
    names.push_back(std::string(kEventPart) + std::string(m.name));
  names.push_back(std::string(kEnumerationPart) + std::string(orderEnumeration().name));
  names.push_back("platform-errors");
  names.push_back("picture-formats");
  return names;
}

std::optional<std::string> referencePart(std::string_view name) {
  if (name == "type-library") return typeLibraryPart();
  if (name == "members") return membersPart();
  if (name == "platform-errors") return platformErrorsPart();
  if (name == "picture-formats") return pictureFormatsPart();
  // Once a prefix matches, its lookup decides the result: an unknown member returns nullopt from
  // here and the later prefixes are not tried.
  if (auto member = after(kMemberPart, name)) return memberPart(*member);
  if (auto event = after(kEventPart, name)) return eventPart(*event);
  if (auto enumeration = after(kEnumerationPart, name)) return enumerationPart(*enumeration);
  return std::nullopt;
}

}  // namespace pixmura::tools
