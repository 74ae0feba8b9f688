#pragma once
// The control's interface description: the one table of its members, DISPIDs,
// parameters, help strings, help contexts and the C++ members they call. Dispatch
// is driven by it and the IDL is printed from it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura {
class PixmuraInterface;
}

namespace pixmura::typelib {

// Declared types of parameters and property values.
enum class ParamType { Integer, Long, String, Boolean, Byte, Object, Picture, OrderConstants };

enum class MemberKind { Method, PropertyGet, PropertyPut };

struct Parameter {
  std::string_view name;
  ParamType type;
  bool byRef = true;
  bool optional = false;
  std::optional<std::int32_t> defaultValue = std::nullopt;  // recorded default, if any
  // The member may store a Long into it for the caller; every other argument
  // comes back as it went in.
  bool written = false;
};

// Calls the C++ member behind an entry with the arguments already coerced to
// their declared types; what it leaves in them is what by-reference arguments get.
using MemberCall = platform::Variant (*)(PixmuraInterface& control,
                                         std::span<platform::Variant> args);

// The name of a property get's result parameter, the last of its vtable form.
inline constexpr std::string_view kResultParameterName = "Value";

// No member takes more parameters: a call's arguments fit in a fixed array.
inline constexpr std::size_t kMostParameters = 4;

struct Member {
  platform::DispId dispId;
  std::string_view name;
  MemberKind kind;
  std::span<const Parameter> parameters;  // a property put's value is its one parameter
  std::optional<ParamType> result;        // a property get's value
  std::int32_t helpContext;
  std::string_view helpString;  // empty: none
  MemberCall call = nullptr;    // null for an event: the control raises it
};

struct Enumerator {
  std::string_view name;
  std::int32_t value;
};

enum class TypeKind { DualInterface, CoClass, DispInterface, Enumeration };

// Type flags as a type library records them.
enum TypeFlag : unsigned {
  tfHidden = 1u << 0,
  tfNonExtensible = 1u << 1,
  tfDual = 1u << 2,
  tfOleAutomation = 1u << 3,
  tfControl = 1u << 4,
};

struct TypeDescription {
  TypeKind kind;
  std::string_view name;
  std::string_view guid;  // registry form without braces, upper case
  std::int16_t majorVersion;
  std::int16_t minorVersion;
  unsigned flags;
  std::span<const Member> members = {};
  std::span<const Enumerator> enumerators = {};
  // A class's default interface and default source interface.
  std::string_view defaultInterface = {};
  std::string_view defaultSource = {};
};

inline constexpr unsigned kLibraryFlagControl = 0x2;  // the library describes controls

struct TypeLibrary {
  std::string_view name;
  std::string_view helpString;
  std::string_view helpFile;
  std::int32_t helpContext;
  std::string_view guid;
  std::int16_t majorVersion;
  std::int16_t minorVersion;
  std::uint32_t lcid;
  unsigned flags;
  std::span<const TypeDescription> types;  // in the library's order
};

const TypeLibrary& pixmuraTypeLibrary();

// Shorthands into the table.
const TypeDescription& defaultInterface();  // _Pixmura
const TypeDescription& controlClass();      // Pixmura
const TypeDescription& eventInterface();    // __Pixmura
const TypeDescription& orderEnumeration();  // OrderConstants
// "PixmuraControl.Pixmura"
std::string_view progId();

// The member of the default interface with this DISPID and kind, or null.
const Member* findMember(platform::DispId id, MemberKind kind);
// The DISPID of a member name, without regard to case.
std::optional<platform::DispId> dispIdOfName(std::string_view name);

// MIDL takes every attribute of the table; Debian's widl refuses `version` and
// `nonextensible` on a dispinterface, so that form leaves those two out there.
enum class IdlDialect { Midl, Widl };
std::string printIdl(IdlDialect dialect = IdlDialect::Midl);

}  // namespace pixmura::typelib
