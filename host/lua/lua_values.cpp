/*
 * Carries values between the Lua stack and the automation types. Objects and pictures live in full
 * userdata as C++ references, told apart by their metatables and destroyed through __gc; simple
 * values are converted both ways. Automation errors become tables with named fields, which can be
 * read back into an AutomationError. What an error is about is kept beside it in a weak registry
 * table, not as a field of the error.
 */
#include "host/lua/lua_values.hpp"

#include <lua.hpp>

#include <limits>
#include <new>

#include "host/report/error_report.hpp"
#include "pixmura/platform/automation/argument_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"

namespace pixmura::host::lua {

namespace {

using platform::AutomationError;
using platform::ObjectRef;
using platform::PictureRef;
using platform::Variant;
using platform::VariantType;

struct ObjectBox {
  ObjectRef ref;
};
struct PictureBox {
  PictureRef ref;
};

// Marked noreturn, so that the branches of toVariant that end here need no return value.
[[noreturn]] void typeMismatch() {
  platform::raiseRuntimeError(platform::RuntimeError::TypeMismatch);
}

template <typename Box>
Box* boxAt(lua_State* L, int index, const char* type) {
  // luaL_testudata gives null for a value of another type, where luaL_checkudata would raise a Lua
  // error from inside C++ code.
  return static_cast<Box*>(luaL_testudata(L, index, type));
}

template <typename Box, typename Ref>
void pushBox(lua_State* L, Ref ref, const char* type) {
  void* memory = lua_newuserdatauv(L, sizeof(Box), 0);
  // The reference is constructed before the metatable is set: from then on __gc may run its
  // destructor, which must never meet raw memory.
  new (memory) Box{std::move(ref)};
  luaL_setmetatable(L, type);
}

// Error objects -> what they are about, weakly keyed so that it goes with them.
constexpr const char* kErrorSubjects = "pixmura.ErrorSubjects";

// Leaves the table on the stack in either case; the caller pops it. It is created on first use.
void pushErrorSubjects(lua_State* L) {
  if (lua_getfield(L, LUA_REGISTRYINDEX, kErrorSubjects) != LUA_TNIL) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  // Mode "k" makes the keys weak, so an entry does not keep its error object alive.
  lua_pushstring(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, kErrorSubjects);
}

}  // namespace

void pushObject(lua_State* L, ObjectRef ref) { pushBox<ObjectBox>(L, std::move(ref), kObjectType); }

void pushPicture(lua_State* L, PictureRef ref) {
  pushBox<PictureBox>(L, std::move(ref), kPictureType);
}

ObjectRef* objectBoxAt(lua_State* L, int index) {
  auto* box = boxAt<ObjectBox>(L, index, kObjectType);
  return box ? &box->ref : nullptr;
}

PictureRef* pictureBoxAt(lua_State* L, int index) {
  auto* box = boxAt<PictureBox>(L, index, kPictureType);
  return box ? &box->ref : nullptr;
}

// Runs just the destructor, as Lua frees the memory itself. A box has one of the two metatables,
// so at most one line applies.
void releaseBox(lua_State* L, int index) {
  if (auto* object = boxAt<ObjectBox>(L, index, kObjectType)) object->~ObjectBox();
  if (auto* picture = boxAt<PictureBox>(L, index, kPictureType)) picture->~PictureBox();
}

// The value must be a string or a number, which callers check beforehand. A number is turned into
// a string in its stack slot; the explicit length keeps embedded zero bytes.
std::string stringAt(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return {text, length};
}

std::string stringArgument(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER) typeMismatch();
  return stringAt(L, index);
}

Variant toVariant(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      // nil and an absent argument both count as left out, so a script can skip an optional
      // argument by passing nil.
      return Variant::Missing();
    case LUA_TBOOLEAN:
      return Variant::Boolean(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) {
        const lua_Integer value = lua_tointeger(L, index);
        // Integers that fit 32 bits become Long and larger ones Double: 2147483647 is a Long,
        // 2147483648 a Double. A float such as 3.0 is a Double as well.
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
          return Variant::Long(static_cast<std::int32_t>(value));
      }
      return Variant::Double(lua_tonumber(L, index));
    case LUA_TSTRING:
      return Variant::String(stringAt(L, index));
    case LUA_TUSERDATA:
      if (auto* object = objectBoxAt(L, index)) return Variant::Object(*object);
      if (auto* picture = pictureBoxAt(L, index)) return Variant::Picture(*picture);
      typeMismatch();
    default:
      typeMismatch();
  }
}

void pushVariant(lua_State* L, const Variant& value) {
  switch (value.type()) {
    case VariantType::Empty:
    case VariantType::Null:
    case VariantType::Missing:
      // Lua has one empty value, so the three kinds merge here; passed back as an argument, such a
      // value arrives as Missing.
      lua_pushnil(L);
      return;
    case VariantType::Integer:
    case VariantType::Long:
    case VariantType::Byte:
      lua_pushinteger(L, value.toLong());
      return;
    case VariantType::Single:
    case VariantType::Double:
      lua_pushnumber(L, value.toDouble());
      return;
    case VariantType::Boolean:
      lua_pushboolean(L, value.toBoolean());
      return;
    case VariantType::String:
      lua_pushstring(L, value.toString().c_str());
      return;
    case VariantType::Object:
      pushObject(L, value.toObject());
      return;
    case VariantType::Picture:
      pushPicture(L, value.toPicture());
      return;
  }
}

std::vector<Variant> argumentsFrom(lua_State* L, int first) {
  std::vector<Variant> args;
  for (int i = first, top = lua_gettop(L); i <= top; ++i) {
    try {
      args.push_back(toVariant(L, i));
    } catch (const AutomationError& e) {
      // The position is counted from the first real argument: with first = 2, a bad value at stack
      // index 3 gets position 1, which the interpreter reports as argument 2.
      throw platform::ArgumentError(e, static_cast<std::size_t>(i - first), "");
    }
  }
  return args;
}

void pushErrorObject(lua_State* L, const AutomationError& e) {
  lua_createtable(L, 0, 5);
  lua_pushinteger(L, e.Number());
  lua_setfield(L, -2, "Number");
  lua_pushstring(L, e.Description().c_str());
  lua_setfield(L, -2, "Description");
  lua_pushstring(L, e.Source().c_str());
  lua_setfield(L, -2, "Source");
  lua_pushstring(L, e.HelpFile().c_str());
  lua_setfield(L, -2, "HelpFile");
  lua_pushinteger(L, e.HelpContext());
  lua_setfield(L, -2, "HelpContext");
  luaL_setmetatable(L, kErrorType);
  // Errors without a subject get no entry, and errorSubject then returns an empty string for them.
  if (const std::string subject = subjectOf(e); !subject.empty()) {
    pushErrorSubjects(L);
    lua_pushvalue(L, -2);
    lua_pushstring(L, subject.c_str());
    lua_rawset(L, -3);
    lua_pop(L, 1);
  }
}

std::string errorSubject(lua_State* L, int index) {
  if (!lua_istable(L, index)) return {};
  // A negative index would point elsewhere once the subjects table is pushed, so it is made
  // absolute first.
  index = lua_absindex(L, index);
  pushErrorSubjects(L);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  std::string subject = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 2);
  return subject;
}

// A table with an integer Number counts as an automation error whatever its metatable, so a script
// can raise its own with error({Number = 5}). Absent texts become empty and an absent HelpContext
// becomes 0; a Number of 5.0 is not accepted.
std::optional<AutomationError> errorFromValue(lua_State* L, int index) {
  if (!lua_istable(L, index)) return std::nullopt;
  index = lua_absindex(L, index);
  auto field = [&](const char* name) {
    lua_getfield(L, index, name);
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return text;
  };
  lua_getfield(L, index, "Number");
  const bool hasNumber = lua_isinteger(L, -1);
  const auto number = static_cast<std::int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  if (!hasNumber) return std::nullopt;
  lua_getfield(L, index, "HelpContext");
  const auto context = static_cast<std::int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return AutomationError(number, field("Source"), field("Description"), field("HelpFile"),
                         context);
}

// Falls back in steps: the full line for an automation error, the text of a string or number, and
// for other values the type name, such as "nil" or "table".
std::string errorText(lua_State* L, int index) {
  if (auto error = errorFromValue(L, index)) return errorLine(*error, errorSubject(L, index));
  if (const char* text = lua_tostring(L, index)) return text;
  return luaL_typename(L, index);
}

int errorToString(lua_State* L) {
  lua_pushstring(L, errorText(L, 1).c_str());
  return 1;
}

}  // namespace pixmura::host::lua
