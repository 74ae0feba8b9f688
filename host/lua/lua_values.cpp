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

// What an object may hold beyond its userdata (a form, a control: hundreds of
// kilobytes), as the collector is told of it; without this it would let dropped
// forms pile up, seeing only the few bytes of each userdata.
constexpr int kObjectWeightKb = 256;

void pushObject(lua_State* L, ObjectRef ref) {
  const bool weighty = ref != nullptr;
  pushBox<ObjectBox>(L, std::move(ref), kObjectType);
  if (weighty && lua_gc(L, LUA_GCISRUNNING)) lua_gc(L, LUA_GCSTEP, kObjectWeightKb);
}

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

// Only lets go of the reference: a script can call a finaliser itself, and the
// box must still read as Nothing afterwards.
void releaseBox(lua_State* L, int index) {
  if (auto* object = boxAt<ObjectBox>(L, index, kObjectType)) object->ref = nullptr;
  if (auto* picture = boxAt<PictureBox>(L, index, kPictureType)) picture->ref = nullptr;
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

namespace {

void pushField(lua_State* L, const char* name) {
  if (lua_istable(L, 1))
    lua_getfield(L, 1, name);
  else
    lua_pushnil(L);
}

// Leaves a string at the top in place of anything that is not one.
void keepString(lua_State* L) {
  if (lua_isstring(L, -1)) {
    lua_tostring(L, -1);
    return;
  }
  lua_pop(L, 1);
  lua_pushliteral(L, "");
}

// Pushes what an error value says as plain strings and integers: Number (nil
// when it has none), Source, Description, HelpFile, HelpContext, the subject and
// the value as text. Reading fields may run a script's metamethods, which may
// raise: this runs only under lua_pcall.
int readErrorFields(lua_State* L) {
  pushField(L, "Number");
  if (!lua_isinteger(L, -1)) {
    lua_pop(L, 1);
    lua_pushnil(L);
  }
  for (const char* name : {"Source", "Description", "HelpFile"}) {
    pushField(L, name);
    keepString(L);
  }
  pushField(L, "HelpContext");
  const lua_Integer context = lua_tointeger(L, -1);
  lua_pop(L, 1);
  lua_pushinteger(L, context);
  if (lua_istable(L, 1)) {
    pushErrorSubjects(L);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    lua_remove(L, -2);
  } else {
    lua_pushnil(L);
  }
  keepString(L);
  if (lua_type(L, 1) == LUA_TSTRING || lua_type(L, 1) == LUA_TNUMBER)
    lua_pushvalue(L, 1);
  else
    lua_pushstring(L, luaL_typename(L, 1));
  keepString(L);
  return 7;
}

std::string rawString(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);  // a string already: no allocation
  return {text, length};
}

}  // namespace

ErrorReading readError(lua_State* L, int index) {
  index = lua_absindex(L, index);
  const std::string typeName = luaL_typename(L, index);
  if (!lua_checkstack(L, 9)) return {std::nullopt, typeName, {}};
  lua_pushcfunction(L, &readErrorFields);
  lua_pushvalue(L, index);
  if (lua_pcall(L, 1, 7, 0) != LUA_OK) {
    lua_pop(L, 1);  // what the metamethod raised is left unread
    return {std::nullopt, typeName, {}};
  }
  ErrorReading reading;
  try {
    reading.subject = rawString(L, -2);
    reading.text = rawString(L, -1);
    if (lua_isinteger(L, -7))
      reading.error = AutomationError(static_cast<std::int32_t>(lua_tointeger(L, -7)),
                                      rawString(L, -6), rawString(L, -5), rawString(L, -4),
                                      static_cast<std::int32_t>(lua_tointeger(L, -3)));
  } catch (...) {
    lua_pop(L, 7);
    throw;
  }
  lua_pop(L, 7);
  if (reading.error) reading.text = errorLine(*reading.error, reading.subject);
  return reading;
}

int pushTextProtected(lua_State* L, const std::string& text) {
  lua_pushcfunction(L, [](lua_State* S) {
    const auto* copied = static_cast<const std::string*>(lua_touserdata(S, 1));
    lua_pushlstring(S, copied->data(), copied->size());
    return 1;
  });
  lua_pushlightuserdata(L, const_cast<std::string*>(&text));
  return lua_pcall(L, 1, 1, 0);
}

int errorToString(lua_State* L) {
  lua_settop(L, 1);
  int status = LUA_OK;
  bool outOfMemory = false;
  try {
    status = pushTextProtected(L, readError(L, 1).text);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;  // raised below, once the exception is gone
  }
  if (outOfMemory) return luaL_error(L, "not enough memory");
  return status == LUA_OK ? 1 : lua_error(L);
}

}  // namespace pixmura::host::lua
