/*
 * Turns a late-bound call, given as an id, an invoke kind and loose arguments, into a call on the
 * C++ interface. The type library describes the member, kBindings supplies the handler for it, and
 * boundArguments builds a full list of values in the declared types. The handler works on that
 * list, not on the caller's arguments; writeBack then copies the by-reference values out. A member
 * therefore has to be in both the type library and kBindings, with the same name and kind.
 */
#include "control/pixmura_dispatch.hpp"

#include <vector>

#include "control/type_library.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura {

namespace {

using platform::Variant;
using typelib::MemberKind;
using typelib::ParamType;
using Args = std::span<Variant>;

// The C++ member behind each entry of the interface description. Arguments
// arrive already coerced to their declared types.
using Control = PixmuraInterface;
using Handler = Variant (*)(Control&, Args);

// Name and kind together form the key, because reading and setting a property share one name.
struct Binding {
  std::string_view name;
  MemberKind kind;
  Handler call;
};

// Handlers for members without a result use this after a comma: the call runs first, then the
// empty Variant becomes the value returned.
Variant none() { return Variant(); }

// Runs step, then stores what it left in value into slot, also when it raises:
// a by-reference argument is the caller's variable, and nothing is rolled back.
template <typename T, typename Store, typename Step>
void keepingWhatIsLeft(T& value, Store store, Step step) {
  try {
    step();
  } catch (...) {
    store(value);
    throw;
  }
  // This store sits outside the try block; inside it, a store that raised would be caught and run
  // a second time.
  store(value);
}

// Handlers index their arguments without checking the count. They rely on boundArguments having
// made one value for each declared parameter, so an index used here must exist in the type
// library's entry.
constexpr Binding kBindings[] = {
    {"Refresh", MemberKind::Method, [](Control& c, Args) { return c.Refresh(), none(); }},
    {"LoadBitmap", MemberKind::Method,
     [](Control& c, Args a) { return c.LoadBitmap(a[0].toInteger(), a[1].toString()), none(); }},
    {"LoadSprite", MemberKind::Method,
     [](Control& c, Args a) {
       return c.LoadSprite(a[0].toInteger(), a[1].toString(), a[2].toString()), none();
     }},
    {"ConvertToSprite", MemberKind::Method,
     [](Control& c, Args a) {
       // The member needs a real 32-bit variable to refer to, so the colour is copied out of the
       // Variant and put back afterwards. It travels in two steps: from here into a[2], which is
       // an element of the values in invokePixmura, and from there to the caller through writeBack
       // if the parameter is declared by reference.
       std::int32_t transparent = a[2].toLong();
       keepingWhatIsLeft(
           transparent, [&](std::int32_t v) { a[2] = Variant::Long(v); },
           [&] {
             c.ConvertToSprite(a[0].toString(), a[1].toString(), transparent, a[3].toBoolean());
           });
       return none();
     }},
    {"ShowBitmap", MemberKind::Method,
     [](Control& c, Args a) {
       return c.ShowBitmap(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {"ShowSprite", MemberKind::Method,
     [](Control& c, Args a) {
       return c.ShowSprite(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {"RemoveBitmap", MemberKind::Method,
     [](Control& c, Args a) { return c.RemoveBitmap(a[0].toInteger()), none(); }},
    {"RemoveSprite", MemberKind::Method,
     [](Control& c, Args a) { return c.RemoveSprite(a[0].toInteger()), none(); }},
    {"UnloadBitmap", MemberKind::Method,
     [](Control& c, Args a) { return c.UnloadBitmap(a[0].toInteger()), none(); }},
    {"UnloadSprite", MemberKind::Method,
     [](Control& c, Args a) { return c.UnloadSprite(a[0].toInteger()), none(); }},
    {"DrawBitmap", MemberKind::Method,
     [](Control& c, Args a) {
       return c.DrawBitmap(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {"DrawSprite", MemberKind::Method,
     [](Control& c, Args a) {
       return c.DrawSprite(a[0].toInteger(), a[1].toLong(), a[2].toLong()), none();
     }},
    {"Enabled", MemberKind::PropertyGet,
     [](Control& c, Args) { return Variant::Boolean(c.Enabled()); }},
    {"Enabled", MemberKind::PropertyPut,
     [](Control& c, Args a) { return c.Enabled(a[0].toBoolean()), none(); }},
    {"SetNewObject", MemberKind::Method,
     [](Control& c, Args a) { return c.SetNewObject(a[0].toObject()), none(); }},
    {"About", MemberKind::Method, [](Control& c, Args) { return c.About(), none(); }},
    {"SpriteOrder", MemberKind::PropertyGet,
     [](Control& c, Args) { return Variant::Long(c.SpriteOrder()); }},
    {"SpriteOrder", MemberKind::PropertyPut,
     [](Control& c, Args a) {
       // The cast does not check the range, so a number outside the enumeration reaches the
       // control as it is.
       return c.SpriteOrder(static_cast<OrderConstants>(a[0].toLong())), none();
     }},
    {"TransferBitmap", MemberKind::Method,
     [](Control& c, Args a) {
       return c.TransferBitmap(a[0].toInteger(), a[1].toPicture()), none();
     }},
    {"TransferSprite", MemberKind::Method,
     [](Control& c, Args a) {
       return c.TransferSprite(a[0].toInteger(), a[1].toPicture(), a[2].toPicture()), none();
     }},
};

// Null means that the member is described but has no handler; invokePixmura reports that like an
// unknown id.
const Binding* bindingFor(const typelib::Member& member) {
  for (const Binding& b : kBindings)
    if (b.name == member.name && b.kind == member.kind) return &b;
  return nullptr;
}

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

// OrderConstants travels as a Long, and its handler casts it to the enumeration.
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

// An omitted optional argument takes its recorded default, or else the empty
// value of its type ("" for a String).
Variant omitted(const typelib::Parameter& p) {
  if (!p.optional) platform::raiseRuntimeError(platform::RuntimeError::ArgumentNotOptional);
  // Defaults are recorded as whole numbers, so one is wrapped as a Long first and then brought to
  // the declared type: a Boolean parameter with default -1 arrives as True.
  return coerced(p.type, p.defaultValue ? Variant::Long(*p.defaultValue) : Variant());
}

// The result has exactly one value per declared parameter, in declared order. With three
// parameters and two arguments, the third value comes from omitted, which raises if that parameter
// is required. Too many arguments are refused before any is converted.
std::vector<Variant> boundArguments(const typelib::Member& member, Args args) {
  if (args.size() > member.parameters.size())
    platform::raiseRuntimeError(platform::RuntimeError::WrongNumberOfArguments);
  std::vector<Variant> values;
  values.reserve(member.parameters.size());
  for (std::size_t i = 0; i < member.parameters.size(); ++i) {
    const typelib::Parameter& p = member.parameters[i];
    // An argument can be absent in two ways: the list ends before it, or its place holds the
    // missing marker, as when a caller skips one in the middle.
    const bool given = i < args.size() && !args[i].isMissing();
    values.push_back(given ? coerced(p.type, args[i]) : omitted(p));
  }
  return values;
}

// By-reference arguments the caller gave receive what the member left in them.
void writeBack(const typelib::Member& member, const std::vector<Variant>& values, Args args) {
  // Indexing the parameters by argument position relies on boundArguments having refused a longer
  // list. The caller's variable receives the value in the declared type, which may differ from the
  // type it passed.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (member.parameters[i].byRef && !args[i].isMissing()) args[i] = values[i];
}

}  // namespace

std::optional<platform::DispId> pixmuraIdOfName(std::string_view name) {
  return typelib::dispIdOfName(name);
}

// The steps are ordered so that an unknown member, a wrong count or a failed conversion raises
// before the control is called and before any argument of the caller is changed.
Variant invokePixmura(Control& control, platform::DispId id, platform::InvokeKind kind, Args args) {
  const typelib::Member* member = typelib::findMember(id, memberKindOf(kind));
  // The kind takes part in the lookup, so setting a property that can only be read finds no member
  // and raises ObjectDoesntSupport.
  const Binding* binding = member ? bindingFor(*member) : nullptr;
  if (!binding) platform::raiseRuntimeError(platform::RuntimeError::ObjectDoesntSupport);
  std::vector<Variant> values = boundArguments(*member, args);
  Variant result;
  // The write-back also happens when the member raises, so a conversion that fails partway still
  // hands its colour back before the error continues to the caller.
  keepingWhatIsLeft(
      values, [&](const std::vector<Variant>& left) { writeBack(*member, left, args); },
      [&] { result = binding->call(control, values); });
  return result;
}

}  // namespace pixmura
