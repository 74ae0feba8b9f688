/*
 * Runs Lua scripts that make forms and work with controls. Arguments become Variants on the way in
 * and results become Lua values on the way out. Bindings run through Access::entry, which turns
 * C++ exceptions into Lua errors. In the other direction, control events reach raiseEvent through
 * services_ and call global Lua functions. An error raised in such a handler is parked in
 * pendingError_ while an automation error crosses the control, and the script then gets the parked
 * value back.
 */
#include "host/script_session.hpp"

#include <lua.hpp>

#include <limits>
#include <new>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/pictures/picture_files.hpp"
#include "pixmura/platform/pictures/colorref.hpp"

namespace pixmura::host {

using platform::AutomationError;
using platform::InvokeKind;
using platform::ObjectRef;
using platform::PictureRef;
using platform::RuntimeError;
using platform::Variant;
using platform::VariantType;

namespace {

// Names of the metatables in the Lua registry. They also serve as the type check, so a box must be
// pushed and read under the same name.
constexpr const char* kObjectType = "pixmura.Object";
constexpr const char* kPictureType = "pixmura.Picture";
constexpr const char* kErrorType = "pixmura.Error";

// Lives in memory owned by Lua and holds one reference until the garbage collector calls release.
struct ObjectBox {
  ObjectRef ref;
};
struct PictureBox {
  PictureRef ref;
};

[[noreturn]] void typeMismatch() { platform::raiseRuntimeError(RuntimeError::TypeMismatch); }

// Null when the value is not a userdata of this type; no Lua error is raised, so callers choose
// their own.
template <typename Box>
Box* boxAt(lua_State* L, int index, const char* type) {
  return static_cast<Box*>(luaL_testudata(L, index, type));
}

template <typename Box, typename Ref>
void pushBox(lua_State* L, Ref ref, const char* type) {
  void* memory = lua_newuserdatauv(L, sizeof(Box), 0);
  // Lua supplies raw memory, so the box is constructed in place. The metatable is set afterwards,
  // so __gc cannot run on a box that was not built.
  new (memory) Box{std::move(ref)};
  luaL_setmetatable(L, type);
}

void pushObject(lua_State* L, ObjectRef ref) { pushBox<ObjectBox>(L, std::move(ref), kObjectType); }
void pushPicture(lua_State* L, PictureRef ref) {
  pushBox<PictureBox>(L, std::move(ref), kPictureType);
}

// The value must be a string or a number, since lua_tolstring gives null for others. Passing the
// length keeps zero bytes inside the text, and a number on the stack is changed to a string in
// place.
std::string stringAt(lua_State* L, int index) {
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return {text, length};
}

// An absent argument and nil both become Missing. Tables, functions and userdata of other types
// raise a type mismatch.
Variant toVariant(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Variant::Missing();
    case LUA_TBOOLEAN:
      return Variant::Boolean(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) {
        const lua_Integer value = lua_tointeger(L, index);
        // An integer outside 32 bits falls through to Double: 5 becomes a Long, 3000000000 becomes
        // a Double. So does 5.0, which Lua does not hold as an integer.
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
          return Variant::Long(static_cast<std::int32_t>(value));
      }
      return Variant::Double(lua_tonumber(L, index));
    case LUA_TSTRING:
      return Variant::String(stringAt(L, index));
    case LUA_TUSERDATA:
      if (auto* object = boxAt<ObjectBox>(L, index, kObjectType)) return Variant::Object(object->ref);
      if (auto* picture = boxAt<PictureBox>(L, index, kPictureType))
        return Variant::Picture(picture->ref);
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
    // An object goes out as a userdata even when the reference is empty, so a script compares it
    // with Nothing, not with nil.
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
  // A nil between other arguments keeps its place as Missing, so later arguments do not move.
  for (int i = first, top = lua_gettop(L); i <= top; ++i) args.push_back(toVariant(L, i));
  return args;
}

std::string stringArgument(lua_State* L, int index) {
  // Numbers are taken too, as their text: 42 gives "42".
  if (lua_type(L, index) != LUA_TSTRING && lua_type(L, index) != LUA_TNUMBER) typeMismatch();
  return stringAt(L, index);
}

// errorFromValue reads these same field names back, so the two must stay in step.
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
}

// An error value with Number and Description, as the bindings raise it or as a
// script builds one itself.
std::optional<AutomationError> errorFromValue(lua_State* L, int index) {
  if (!lua_istable(L, index)) return std::nullopt;
  // Pushing a field shifts relative indexes: -1 would then mean the field instead of the table, so
  // the index is made absolute first.
  index = lua_absindex(L, index);
  auto field = [&](const char* name) {
    lua_getfield(L, index, name);
    // A field that is absent or not text reads as empty.
    std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return text;
  };
  lua_getfield(L, index, "Number");
  // The number must be held as a Lua integer; a table with "5" or 5.0 there is not taken for an
  // automation error.
  const bool hasNumber = lua_isinteger(L, -1);
  const auto number = static_cast<std::int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  if (!hasNumber) return std::nullopt;
  lua_getfield(L, index, "HelpContext");
  // A missing HelpContext converts to 0.
  const auto context = static_cast<std::int32_t>(lua_tointeger(L, -1));
  lua_pop(L, 1);
  // The field calls may run in any order, which is harmless because each pops what it pushed.
  return AutomationError(number, field("Source"), field("Description"), field("HelpFile"),
                         context);
}

// Tries an error table first, giving for example "53: File not found", then a string or number as
// it is, and last the name of the value's type, such as "table".
std::string errorText(lua_State* L, int index) {
  if (auto error = errorFromValue(L, index))
    return std::to_string(error->Number()) + ": " + error->Description();
  if (const char* text = lua_tostring(L, index)) return text;
  return luaL_typename(L, index);
}

int errorToString(lua_State* L) {
  lua_pushstring(L, errorText(L, 1).c_str());
  return 1;
}

}  // namespace

// The bindings are static so that they can serve as plain Lua functions, and nested here so that
// they can reach the session's private members.
struct ScriptSession::Access {
  using Body = int (*)(lua_State*, ScriptSession&);

  // The constructor stores the pointer in the main thread's extra space. Lua copies that area into
  // each new coroutine, so bindings called from one find the session too.
  static ScriptSession& session(lua_State* L) {
    return **static_cast<ScriptSession**>(lua_getextraspace(L));
  }

  // Runs a binding with every C++ failure turned into an error value on the stack;
  // returns -1 then. No C++ object of the binding is alive when it returns.
  static int guarded(lua_State* L, Body body) noexcept {
    try {
      return body(L, session(L));
    } catch (const AutomationError& e) {
      pushFailure(L, e);
    } catch (const std::bad_alloc&) {
      pushFailure(L, AutomationError(7, std::string(platform::defaultErrorSource()),
                                     "Out of memory"));
    } catch (const std::exception& e) {
      // Other C++ exceptions reach the script as error 51 with their own message as the
      // description.
      pushFailure(L, AutomationError(51, "pixmura", e.what()));
    }
    return -1;
  }

  template <Body body>
  static int entry(lua_State* L) {
    const int results = guarded(L, body);
    // lua_error may leave by a long jump that skips destructors, so it is called here, where only
    // an integer is left, and not inside the handlers of guarded.
    return results < 0 ? lua_error(L) : results;
  }

  // The error of an event handler travels through the control as an automation
  // error; the script gets back the value the handler raised.
  static void pushFailure(lua_State* L, const AutomationError& e) {
    ScriptSession& self = session(L);
    // The value is pushed before its reference is released, which keeps it from being collected,
    // and the slot is cleared so that it is handed over only once.
    if (self.pendingError_ != LUA_NOREF) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, self.pendingError_);
      luaL_unref(L, LUA_REGISTRYINDEX, self.pendingError_);
      self.pendingError_ = LUA_NOREF;
      return;
    }
    pushErrorObject(L, e);
  }

  // The reference points into the userdata's memory. Bindings that invoke a member copy it first,
  // so the object stays alive throughout the call.
  static ObjectRef& objectAt(lua_State* L, int index) {
    auto* box = boxAt<ObjectBox>(L, index, kObjectType);
    if (!box) typeMismatch();
    return box->ref;
  }

  // Using Nothing raises ObjectVariableNotSet; a name the object does not know raises
  // ObjectDoesntSupport.
  static platform::DispId memberId(const ObjectRef& object, const std::string& name) {
    if (!object) platform::raiseRuntimeError(RuntimeError::ObjectVariableNotSet);
    const auto id = object->GetIDOfName(name);
    if (!id) platform::raiseRuntimeError(RuntimeError::ObjectDoesntSupport);
    return *id;
  }

  // A member read: a property's value, or for a method a function to call it with.
  static int index(lua_State* L, ScriptSession&) {
    // A key that is not a string, as in object[1], reads as nil instead of raising an error.
    if (lua_type(L, 2) != LUA_TSTRING) {
      lua_pushnil(L);
      return 1;
    }
    const ObjectRef object = objectAt(L, 1);
    const std::string name = lua_tostring(L, 2);
    const platform::DispId id = memberId(object, name);
    // The name is tried as a property first. ObjectDoesntSupport is taken to mean it is a method;
    // other errors come from the property itself and go on to the script.
    try {
      const Variant value = object->Invoke(id, InvokeKind::PropertyGet, {});
      pushVariant(L, value);
    } catch (const AutomationError& e) {
      if (e.Number() != static_cast<std::int32_t>(RuntimeError::ObjectDoesntSupport)) throw;
      // The closure keeps the object as its first upvalue and the member id as its second, the
      // order callMethod reads them in.
      lua_pushvalue(L, 1);
      lua_pushinteger(L, id);
      lua_pushcclosure(L, &entry<callMethod>, 2);
    }
    return 1;
  }

  static int newIndex(lua_State* L, ScriptSession& self) {
    const ObjectRef object = objectAt(L, 1);
    const platform::DispId id = memberId(object, stringArgument(L, 2));
    // Converted before the call, so a value of an unsupported type raises its error without
    // touching the object.
    Variant value = toVariant(L, 3);
    object->Invoke(id, InvokeKind::PropertyPut, std::span<Variant>(&value, 1));
    self.afterCall();
    return 0;
  }

  // Called as object:Method(...); a call without the object is taken as well.
  static int callMethod(lua_State* L, ScriptSession& self) {
    const ObjectRef object = objectAt(L, lua_upvalueindex(1));
    const auto id = static_cast<platform::DispId>(lua_tointeger(L, lua_upvalueindex(2)));
    // object:Method(5) puts the object itself at 1, so the arguments start at 2; with f =
    // object.Method, f(5) starts at 1. The raw comparison looks at the userdata itself and does
    // not call __eq.
    const int first = lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1;
    std::vector<Variant> args = argumentsFrom(L, first);
    const Variant result = object->Invoke(id, InvokeKind::Method, args);
    // The host's callback runs only after a call that succeeded, and before the result goes to the
    // script.
    self.afterCall();
    pushVariant(L, result);
    return 1;
  }

  static int objectToString(lua_State* L, ScriptSession&) {
    lua_pushstring(L, objectAt(L, 1) ? "Object" : "Nothing");
    return 1;
  }

  // Each push makes a new userdata, so one object can sit in several boxes; comparing the
  // references makes them equal. Lua does not call this for a comparison with nil, which is simply
  // false.
  static int objectEquals(lua_State* L, ScriptSession&) {
    lua_pushboolean(L, objectAt(L, 1) == objectAt(L, 2));
    return 1;
  }

  // Both metatables use this, so the type test picks the destructor. Only the reference is dropped
  // here; Lua frees the memory.
  static int release(lua_State* L, ScriptSession&) {
    if (auto* object = boxAt<ObjectBox>(L, 1, kObjectType)) object->~ObjectBox();
    if (auto* picture = boxAt<PictureBox>(L, 1, kPictureType)) picture->~PictureBox();
    return 0;
  }

  static int pictureIndex(lua_State* L, ScriptSession&) {
    const PictureRef& picture = boxAt<PictureBox>(L, 1, kPictureType)->ref;
    const std::string name = lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
    // Unlike an object, a picture answers an unknown name with nil, not an error.
    if (!picture || (name != "Width" && name != "Height")) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushinteger(L, name == "Width" ? picture->width() : picture->height());
    return 1;
  }

  // Only nil or an absent argument takes the fallback; a value of an unsupported type still raises
  // a type mismatch.
  static std::int32_t dimension(lua_State* L, int index, std::int32_t fallback) {
    return lua_isnoneornil(L, index) ? fallback : toVariant(L, index).toLong();
  }

  static int makeForm(lua_State* L, ScriptSession& self) {
    const std::int32_t width = dimension(L, 1, self.options_.defaultWidth);
    const std::int32_t height = dimension(L, 2, self.options_.defaultHeight);
    // Only the low 24 bits are kept: 0x01FF0000 becomes 0x00FF0000.
    const auto back = static_cast<platform::ColorRef>(dimension(L, 3, 0)) & 0x00FFFFFFu;
    auto form = HostForm::make(HostForm::Kind::Form, width, height, back, self.services_);
    // The session holds its own reference, so a form stays when the script drops it. The order
    // matters: mainForm returns the first one made.
    self.forms_.push_back(form);
    pushObject(L, form);
    return 1;
  }

  static int loadPicture(lua_State* L, ScriptSession&) {
    pushPicture(L, platform::LoadPicture(stringArgument(L, 1)));
    return 1;
  }

  static int doEvents(lua_State*, ScriptSession& self) {
    if (self.services_->doEvents) self.services_->doEvents();
    return 0;
  }

  static int rgb(lua_State* L, ScriptSession&) {
    auto channel = [&](int index) {
      // Channels wrap instead of being limited: 256 gives 0 and -1 gives 255.
      return static_cast<std::uint8_t>(toVariant(L, index).toLong() & 0xFF);
    };
    lua_pushinteger(L, platform::rgb(channel(1), channel(2), channel(3)));
    return 1;
  }

  static int callAdded(lua_State* L, ScriptSession& self) {
    // The upvalue is a position in functions_, set by addFunction; unlike a pointer, it stays
    // valid when the vector grows.
    const auto which = static_cast<std::size_t>(lua_tointeger(L, lua_upvalueindex(1)));
    std::vector<std::string> args;
    for (int i = 1, top = lua_gettop(L); i <= top; ++i) args.push_back(stringArgument(L, i));
    self.functions_.at(which)(args);
    return 0;
  }

  // Message handler of the top-level call: keeps the error value, notes where.
  static int traceback(lua_State* L) {
    // As a message handler this runs before the stack unwinds, while the failed calls can still be
    // listed. Level 1 leaves the handler itself out, and the pop puts the error value back on top
    // to be returned.
    ScriptSession& self = session(L);
    luaL_traceback(L, L, nullptr, 1);
    self.where_ = lua_tostring(L, -1);
    lua_pop(L, 1);
    return 1;
  }
};

namespace {

void registerType(lua_State* L, const char* type, std::initializer_list<luaL_Reg> functions) {
  luaL_newmetatable(L, type);
  for (const auto& f : functions) {
    lua_pushcfunction(L, f.func);
    lua_setfield(L, -2, f.name);
  }
  // The metatable stays in the Lua registry under its name; only the stack copy goes.
  lua_pop(L, 1);
}

}  // namespace

ScriptSession::ScriptSession(SessionOptions options)
    : options_(std::move(options)), services_(std::make_shared<FormServices>()),
      pendingError_(LUA_NOREF) {
  // The session pointer is stored right after the state is made, before a binding can run, because
  // session() reads it without a check.
  lua_ = luaL_newstate();
  if (!lua_) throw std::bad_alloc();
  *static_cast<ScriptSession**>(lua_getextraspace(lua_)) = this;
  luaL_openlibs(lua_);

  using A = Access;
  registerType(lua_, kObjectType,
               {{"__index", &A::entry<A::index>},
                {"__newindex", &A::entry<A::newIndex>},
                {"__tostring", &A::entry<A::objectToString>},
                {"__eq", &A::entry<A::objectEquals>},
                {"__gc", &A::entry<A::release>}});
  registerType(lua_, kPictureType,
               {{"__index", &A::entry<A::pictureIndex>}, {"__gc", &A::entry<A::release>}});
  registerType(lua_, kErrorType, {{"__tostring", &errorToString}});

  lua_register(lua_, "Form", &A::entry<A::makeForm>);
  lua_register(lua_, "LoadPicture", &A::entry<A::loadPicture>);
  lua_register(lua_, "DoEvents", &A::entry<A::doEvents>);
  lua_register(lua_, "RGB", &A::entry<A::rgb>);
  // Nothing is an object box with an empty reference, so using a member of it raises the runtime
  // error from memberId.
  pushObject(lua_, nullptr);
  lua_setglobal(lua_, "Nothing");

  services_->doEvents = [this] {
    if (options_.pumpMessages) options_.pumpMessages();
  };
  services_->onEvent = [this](const std::string& control, const std::string& event,
                              std::span<Variant> args) { raiseEvent(control, event, args); };
}

ScriptSession::~ScriptSession() {
  // Forms are unloaded while the Lua state is still open, since an event raised then would call
  // into it. Closing the state runs the remaining __gc bindings, which still need this session's
  // members.
  unloadForms();
  lua_close(lua_);
}

void ScriptSession::afterCall() {
  if (options_.afterCall) options_.afterCall();
}

// Events follow the host convention: the global function <control>_<event>.
void ScriptSession::raiseEvent(const std::string& control, const std::string& event,
                               std::span<Variant> args) {
  // An event Click of a control named Sprite1 calls Sprite1_Click.
  const std::string handler = control + "_" + event;
  // A missing handler is not an error; whatever the lookup pushed is popped and the event is
  // ignored.
  if (lua_getglobal(lua_, handler.c_str()) != LUA_TFUNCTION) {
    lua_pop(lua_, 1);
    return;
  }
  // The handler gets converted values, and nothing it assigns to its parameters is written back to
  // args.
  for (const Variant& arg : args) pushVariant(lua_, arg);
  // The protected call stops a Lua error here, so that it cannot jump over the C++ frames of the
  // control that raised the event.
  if (lua_pcall(lua_, static_cast<int>(args.size()), 0, 0) == LUA_OK) return;
  // Both are read before luaL_ref below, which pops the error value.
  std::optional<AutomationError> error = errorFromValue(lua_, -1);
  const std::string text = errorText(lua_, -1);
  // There is room for one parked value, so an earlier one is released first.
  if (pendingError_ != LUA_NOREF) luaL_unref(lua_, LUA_REGISTRYINDEX, pendingError_);
  pendingError_ = luaL_ref(lua_, LUA_REGISTRYINDEX);
  // An automation error travels on with its own number; another value is wrapped, with the
  // handler's name as source and its text as description.
  if (error) throw *error;
  throw AutomationError(static_cast<std::int32_t>(RuntimeError::AutomationErrorInObject),
                        handler, text);
}

void ScriptSession::setGlobal(const std::string& name, const std::string& value) {
  lua_pushstring(lua_, value.c_str());
  lua_setglobal(lua_, name.c_str());
}

void ScriptSession::addFunction(const std::string& name,
                                std::function<void(const std::vector<std::string>&)> function) {
  functions_.push_back(std::move(function));
  lua_pushinteger(lua_, static_cast<lua_Integer>(functions_.size() - 1));
  lua_pushcclosure(lua_, &Access::entry<Access::callAdded>, 1);
  lua_setglobal(lua_, name.c_str());
}

std::optional<ScriptFailure> ScriptSession::runFile(const std::string& path) {
  // Mode "t" accepts source text only and refuses precompiled chunks.
  return runLoaded(luaL_loadfilex(lua_, path.c_str(), "t"));
}

std::optional<ScriptFailure> ScriptSession::runText(const std::string& text,
                                                    const std::string& chunkName) {
  // The leading "=" makes Lua show the chunk name as given in its messages.
  return runLoaded(
      luaL_loadbufferx(lua_, text.data(), text.size(), ("=" + chunkName).c_str(), "t"));
}

// Expects the result of a load on top of the stack: the compiled chunk, or the error message when
// the status is not LUA_OK. Each path leaves the stack as it was before the load.
std::optional<ScriptFailure> ScriptSession::runLoaded(int loadStatus) {
  if (loadStatus != LUA_OK) {
    ScriptFailure failure{std::nullopt, errorText(lua_, -1), {}};
    lua_pop(lua_, 1);
    return failure;
  }
  lua_pushcfunction(lua_, &Access::traceback);
  // The handler moves below the chunk, which is where index -2 points for a call without
  // arguments.
  lua_insert(lua_, -2);
  // Cleared so that a failure cannot report the place of an earlier run.
  where_.clear();
  const int status = lua_pcall(lua_, 0, 0, -2);
  if (status == LUA_OK) {
    lua_pop(lua_, 1);
    return std::nullopt;
  }
  ScriptFailure failure{errorFromValue(lua_, -1), errorText(lua_, -1), where_};
  // Removes the error value and the message handler beneath it.
  lua_pop(lua_, 2);
  // A value still parked is dropped, so that it cannot stand in for an unrelated error in a later
  // run.
  if (pendingError_ != LUA_NOREF) luaL_unref(lua_, LUA_REGISTRYINDEX, pendingError_);
  pendingError_ = LUA_NOREF;
  return failure;
}

// Null until the script has made a form.
std::shared_ptr<HostForm> ScriptSession::mainForm() const {
  return forms_.empty() ? nullptr : forms_.front();
}

void ScriptSession::unloadForms() {
  // The forms stay in the list after unloading, so mainForm still returns the first.
  for (auto& form : forms_) form->unload();
}

}  // namespace pixmura::host
