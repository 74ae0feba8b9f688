#include "core/control/pixmura_dispatch.hpp"

#include <array>

#include "core/control/by_reference.hpp"
#include "core/control/type_library.hpp"
#include "pixmura/platform/automation/argument_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/interface_boundary.hpp"

namespace pixmura {

namespace {

using platform::Variant;
using typelib::MemberKind;
using typelib::ParamType;
using Args = std::span<Variant>;
using Control = PixmuraInterface;

MemberKind memberKindOf(platform::InvokeKind kind) {
  switch (kind) {
    case platform::InvokeKind::PropertyGet:
      return MemberKind::PropertyGet;
    case platform::InvokeKind::PropertyPut:
      return MemberKind::PropertyPut;
    case platform::InvokeKind::Method:
      break;
  }
  return MemberKind::Method;
}

Variant coerced(ParamType type, const Variant& value) {
  switch (type) {
    case ParamType::Integer:
      return Variant::Integer(value.toInteger());
    case ParamType::Long:
    case ParamType::OrderConstants:
      return Variant::Long(value.toLong());
    case ParamType::String:
      return Variant::String(value.toString());
    case ParamType::Boolean:
      return Variant::Boolean(value.toBoolean());
    case ParamType::Byte:
      return Variant::Byte(value.toByte());
    case ParamType::Object:
      return Variant::Object(value.toObject());
    case ParamType::Picture:
      return Variant::Picture(value.toPicture());
  }
  return value;
}

// A coercion error names the argument it is about.
Variant coercedArgument(const typelib::Parameter& p, std::size_t position, const Variant& value) {
  try {
    return coerced(p.type, value);
  } catch (const platform::AutomationError& e) {
    throw platform::ArgumentError(e, position, std::string(p.name));
  }
}

// An omitted optional argument takes its recorded default, or else the empty
// value of its type ("" for a String).
Variant omitted(const typelib::Parameter& p) {
  if (!p.optional) platform::raiseRuntimeError(platform::RuntimeError::ArgumentNotOptional);
  return coerced(p.type, p.defaultValue ? Variant::Long(*p.defaultValue) : Variant());
}

// A call's arguments in place: no member takes more.
using Bound = std::array<Variant, typelib::kMostParameters>;

// The member's arguments, coerced into values: one for each of its parameters.
std::span<Variant> boundArguments(const typelib::Member& member, Args args, Bound& values) {
  if (args.size() > member.parameters.size())
    platform::raiseRuntimeError(platform::RuntimeError::WrongNumberOfArguments);
  for (std::size_t i = 0; i < member.parameters.size(); ++i) {
    const typelib::Parameter& p = member.parameters[i];
    const bool given = i < args.size() && !args[i].isMissing();
    values[i] = given ? coercedArgument(p, i, args[i]) : omitted(p);
  }
  return std::span(values).first(member.parameters.size());
}

// What each argument the member may write held as it was given; empty for the others.
using Given = std::array<std::optional<std::int32_t>, typelib::kMostParameters>;

Given writable(const typelib::Member& member, std::span<const Variant> values, Args args) {
  Given given;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (member.parameters[i].written && !args[i].isMissing()) given[i] = values[i].toLong();
  return given;
}

// Only what the member changed goes back to the caller's variable: every other
// argument keeps its value and its type.
void writeBack(const Given& given, std::span<const Variant> values, Args args) {
  for (std::size_t i = 0; i < args.size(); ++i)
    if (given[i] && values[i].toLong() != *given[i]) args[i] = values[i];
}

}  // namespace

std::optional<platform::DispId> pixmuraIdOfName(std::string_view name) {
  return typelib::dispIdOfName(name);
}

Variant invokePixmura(Control& control, platform::DispId id, platform::InvokeKind kind, Args args) {
  return platform::atInterface([&] {
    const typelib::Member* member = typelib::findMember(id, memberKindOf(kind));
    if (!member) platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
    Bound bound;
    const std::span<Variant> values = boundArguments(*member, args, bound);
    const Given given = writable(*member, values, args);
    Variant result;
    keepingWhatIsLeft(
        values, [&](std::span<const Variant> left) { writeBack(given, left, args); },
        [&] { result = member->call(control, values); });
    return result;
  });
}

}  // namespace pixmura
