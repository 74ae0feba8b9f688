#include "host/lua/interpreter.hpp"

#include <lua.hpp>

#include <new>
#include <typeinfo>

#include "host/lua/lua_values.hpp"
#include "host/report/error_report.hpp"
#include "pixmura/platform/automation/argument_error.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::host::lua {

using platform::AutomationError;
using platform::InvokeKind;
using platform::ObjectRef;
using platform::RuntimeError;
using platform::Variant;

constexpr std::int32_t numberOf(RuntimeError error) { return static_cast<std::int32_t>(error); }
std::string_view textOf(RuntimeError error) { return platform::runtimeErrorText(numberOf(error)); }

struct Interpreter::Access {
  using Body = int (*)(lua_State*, Interpreter&);

  // The constructor stores the pointer in the main state's extra space; Lua copies that space into
  // each new coroutine, so this works there too.
  static Interpreter& self(lua_State* L) {
    return **static_cast<Interpreter**>(lua_getextraspace(L));
  }

  // Runs a binding with every C++ failure turned into an error value on the stack;
  // returns -1 then. No C++ object of the binding is alive when it returns.
  static int guarded(lua_State* L, Body body) noexcept {
    // Events raised during the call run their handlers on the calling thread,
    // which may be a coroutine.
    Interpreter& interpreter = self(L);
    lua_State* const outer = interpreter.running_;
    interpreter.running_ = L;
    const int results = guardedBody(L, body);
    interpreter.running_ = outer;
    return results;
  }

  static int guardedBody(lua_State* L, Body body) noexcept {
    try {
      return body(L, self(L));
    } catch (const AutomationError& e) {
      pushFailure(L, e);
    } catch (const std::bad_alloc&) {
      pushFailure(L, AutomationError(numberOf(RuntimeError::OutOfMemory),
                                     std::string(platform::defaultErrorSource()),
                                     std::string(textOf(RuntimeError::OutOfMemory))));
    } catch (const std::exception& e) {
      // A fault of the host itself: its own source, what failed as the text.
      pushFailure(L, AutomationError(numberOf(RuntimeError::InternalError), "pixmura", e.what()));
    } catch (...) {
      pushFailure(L, AutomationError(numberOf(RuntimeError::InternalError), "pixmura",
                                     std::string(textOf(RuntimeError::InternalError))));
    }
    return -1;
  }

  // Makes a plain Lua C function out of a body. lua_error does not return and may jump over C++
  // frames without running destructors, so it is called here, after guarded has ended and its
  // locals are gone.
  template <Body body>
  static int entry(lua_State* L) {
    const int results = guarded(L, body);
    return results < 0 ? lua_error(L) : results;
  }

  // The error of an event handler travels through the control as an automation
  // error; the script gets back the value the handler raised.
  static void pushFailure(lua_State* L, const AutomationError& e) {
    Interpreter& interpreter = self(L);
    // The kept value is used once: its reference is freed and the slot cleared, so that the next
    // failure gets an error object of its own.
    if (interpreter.pendingError_ != LUA_NOREF) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, interpreter.pendingError_);
      luaL_unref(L, LUA_REGISTRYINDEX, interpreter.pendingError_);
      interpreter.pendingError_ = LUA_NOREF;
      return;
    }
    pushErrorObject(L, e);
  }

  // Runs a call of an object's member; an argument's error names the argument, and
  // a member the object does not have is named.
  template <typename Call>
  static Variant calling(const ObjectRef& object, const std::string& member, InvokeKind kind,
                         Call call) {
    try {
      return call();
    } catch (const platform::ArgumentError& e) {
      // Positions count from 0 and the text from 1: position 0 with the name "X" in a call of Move
      // gives "argument 1 (X) of Move".
      if (kind == InvokeKind::PropertyPut) throw ErrorAbout(e, "the value given to " + member);
      const std::string name = e.name().empty() ? "" : " (" + e.name() + ")";
      throw ErrorAbout(e, "argument " + std::to_string(e.position() + 1) + name + " of " + member);
    } catch (const AutomationError& e) {
      // The same error number can come from inside a member that does exist; such an error passes
      // on unchanged, since naming the member as unknown would mislead.
      const bool unknown = e.Number() == numberOf(RuntimeError::ObjectDoesntSupport) && object &&
                           !object->GetIDOfName(member);
      if (unknown) throw ErrorAbout(e, member);
      throw;
    }
  }

  // The reference points into the userdata and holds only while Lua keeps that value alive. A box
  // holding Nothing passes this check; a value that is no object box raises a type mismatch.
  static const ObjectRef& objectAt(lua_State* L, int index) {
    const ObjectRef* object = objectBoxAt(L, index);
    if (!object) platform::raiseRuntimeError(RuntimeError::TypeMismatch);
    return *object;
  }

  // A member read: a property's value, or for a method a function to call it with.
  // Which names of a kind of object are methods only is learnt from the first
  // failed read, so a method call costs no failed read after that.
  static void pushMember(lua_State* L, Interpreter& interpreter, int objectIndex,
                         const std::string& name) {
    const ObjectRef object = objectAt(L, objectIndex);
    const std::string key = object ? typeid(*object).name() + ('\n' + name) : std::string();
    if (!object || !interpreter.methodsOnly_.contains(key)) {
      try {
        pushVariant(L, calling(object, name, InvokeKind::PropertyGet,
                               [&] { return platform::getProperty(object, name); }));
        return;
      } catch (const AutomationError& e) {
        const auto notAProperty = static_cast<std::int32_t>(RuntimeError::ObjectDoesntSupport);
        if (e.Number() != notAProperty || !object->GetIDOfName(name)) throw;
        interpreter.methodsOnly_.insert(key);
      }
    }
    lua_pushvalue(L, objectIndex);
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, &entry<callMethod>, 2);
  }

  static int index(lua_State* L, Interpreter& interpreter) {
    if (lua_type(L, 2) != LUA_TSTRING) {
      lua_pushnil(L);
      return 1;
    }
    pushMember(L, interpreter, 1, stringAt(L, 2));
    return 1;
  }

  // A global the script has not set: a member of the session, else nil.
  static int globalIndex(lua_State* L, Interpreter& interpreter) {
    if (lua_type(L, 2) != LUA_TSTRING || !interpreter.session_->GetIDOfName(stringAt(L, 2))) {
      lua_pushnil(L);
      return 1;
    }
    pushMember(L, interpreter, lua_upvalueindex(1), stringAt(L, 2));
    return 1;
  }

  static int newIndex(lua_State* L, Interpreter& interpreter) {
    const ObjectRef object = objectAt(L, 1);
    const std::string name = stringArgument(L, 2);
    // The value is converted inside the call, so that a conversion failure is also reported as
    // "the value given to" the member. A failed assignment throws past afterCall.
    calling(object, name, InvokeKind::PropertyPut, [&] {
      std::vector<Variant> value = argumentsFrom(L, 3);
      return platform::invokeByName(object, name, InvokeKind::PropertyPut, value);
    });
    interpreter.session_->afterCall();
    return 0;
  }

  // Called as object:Method(...); a call without the object is taken as well.
  static int callMethod(lua_State* L, Interpreter& interpreter) {
    const ObjectRef object = objectAt(L, lua_upvalueindex(1));
    const std::string name = stringAt(L, lua_upvalueindex(2));
    // In object:Move(5) the object itself is the first argument and the real ones start at 2; in
    // object.Move(5), or a global such as Frame("x"), they start at 1.
    const int first = lua_rawequal(L, 1, lua_upvalueindex(1)) ? 2 : 1;
    std::vector<Variant> args;
    const Variant result = calling(object, name, InvokeKind::Method, [&] {
      args = argumentsFrom(L, first);
      return platform::invokeByName(object, name, InvokeKind::Method, args);
    });
    interpreter.session_->afterCall();
    pushVariant(L, result);
    return 1;
  }

  static int objectToString(lua_State* L, Interpreter&) {
    lua_pushstring(L, objectAt(L, 1) ? "Object" : "Nothing");
    return 1;
  }

  // An object and a picture are never equal; neither is an error.
  static int objectEquals(lua_State* L, Interpreter&) {
    const ObjectRef* first = objectBoxAt(L, 1);
    const ObjectRef* second = objectBoxAt(L, 2);
    lua_pushboolean(L, first && second && *first == *second);
    return 1;
  }

  static int release(lua_State* L, Interpreter&) {
    releaseBox(L, 1);
    return 0;
  }

  static int pictureIndex(lua_State* L, Interpreter&) {
    const platform::PictureRef* box = pictureBoxAt(L, 1);
    if (!box) platform::raiseRuntimeError(RuntimeError::TypeMismatch);
    const platform::PictureRef& picture = *box;
    const std::string name = lua_isstring(L, 2) ? lua_tostring(L, 2) : "";
    if (!picture || (name != "Width" && name != "Height")) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushinteger(L, name == "Width" ? picture->width() : picture->height());
    return 1;
  }

  // Message handler of the top-level call: keeps the error value, notes where.
  static int traceback(lua_State* L) {
    Interpreter& interpreter = self(L);
    luaL_traceback(L, L, nullptr, 1);
    try {
      interpreter.where_ = lua_tostring(L, -1);
    } catch (const std::bad_alloc&) {
      interpreter.where_.clear();  // the error itself matters more than where
    }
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
  lua_pop(L, 1);
}

}  // namespace

Interpreter::Interpreter(std::shared_ptr<HostSession> session)
    : session_(std::move(session)), pendingError_(LUA_NOREF) {
  lua_ = luaL_newstate();
  if (!lua_) throw std::bad_alloc();
  *static_cast<Interpreter**>(lua_getextraspace(lua_)) = this;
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

  // The session's members stand behind the globals, as global members of the host.
  lua_pushglobaltable(lua_);
  // Lua consults __index only for names missing from the globals table, so a global that the
  // script assigns hides the session member of that name.
  lua_createtable(lua_, 0, 1);
  pushObject(lua_, session_);
  lua_pushcclosure(lua_, &A::entry<A::globalIndex>, 1);
  lua_setfield(lua_, -2, "__index");
  lua_setmetatable(lua_, -2);
  lua_pop(lua_, 1);
  // A box with an empty reference rather than nil: as an argument, nil becomes a missing value,
  // while Nothing is passed as an object.
  pushObject(lua_, nullptr);
  lua_setglobal(lua_, "Nothing");

  session_->handleEventsWith([this](const std::string& handler, std::span<Variant> args) {
    callHandler(handler, args);
  });
}

// The forms go first, while handlers can still run; then the session drops the callback that holds
// this pointer. Closing the state runs __gc on the remaining boxes, which releases their objects
// while session_ is still held.
Interpreter::~Interpreter() {
  session_->unloadForms();
  session_->handleEventsWith(nullptr);
  lua_close(lua_);
}

namespace {

struct HandlerRun {
  const std::string* handler;
  std::span<Variant> args;
};

// Looks the handler up among the script's own globals (the session's members are
// no handlers) and calls it; runs under lua_pcall, so whatever the handler or
// the pushing of its arguments raises stays in Lua.
int runHandler(lua_State* L) {
  const auto& run = *static_cast<const HandlerRun*>(lua_touserdata(L, 1));
  lua_pushglobaltable(L);
  lua_pushlstring(L, run.handler->data(), run.handler->size());
  if (lua_rawget(L, -2) != LUA_TFUNCTION) return 0;
  luaL_checkstack(L, static_cast<int>(run.args.size()), "too many arguments");
  for (const Variant& arg : run.args) pushVariant(L, arg);
  lua_call(L, static_cast<int>(run.args.size()), 0);
  return 0;
}

}  // namespace

void Interpreter::callHandler(const std::string& handler, std::span<Variant> args) {
  lua_State* const L = running_ ? running_ : lua_;
  if (!lua_checkstack(L, 4))
    platform::raiseRuntimeError(RuntimeError::OutOfMemory);
  HandlerRun run{&handler, args};
  lua_pushcfunction(L, &runHandler);
  lua_pushlightuserdata(L, &run);
  if (lua_pcall(L, 1, 0, 0) == LUA_OK) return;
  ErrorReading reading = readError(L, -1);
  if (pendingError_ != LUA_NOREF) luaL_unref(L, LUA_REGISTRYINDEX, pendingError_);
  pendingError_ = luaL_ref(L, LUA_REGISTRYINDEX);
  if (reading.error) throw *reading.error;
  throw AutomationError(static_cast<std::int32_t>(RuntimeError::AutomationErrorInObject),
                        handler, reading.text);
}

std::optional<ScriptFailure> Interpreter::runFile(const std::string& path) {
  return runLoaded(luaL_loadfilex(lua_, path.c_str(), "t"));
}

std::optional<ScriptFailure> Interpreter::runText(const std::string& text,
                                                  const std::string& chunkName) {
  // Mode "t" refuses precompiled chunks, and the leading "=" makes Lua use the name as it stands,
  // so that messages begin "demo:12:".
  return runLoaded(
      luaL_loadbufferx(lua_, text.data(), text.size(), ("=" + chunkName).c_str(), "t"));
}

std::optional<ScriptFailure> Interpreter::runLoaded(int loadStatus) {
  if (loadStatus != LUA_OK) {
    ScriptFailure failure{std::nullopt, readError(lua_, -1).text, {}};
    lua_pop(lua_, 1);
    return failure;
  }
  lua_pushcfunction(lua_, &Access::traceback);
  lua_insert(lua_, -2);
  where_.clear();
  const int status = lua_pcall(lua_, 0, 0, -2);
  if (status == LUA_OK) {
    lua_pop(lua_, 1);
    return std::nullopt;
  }
  ErrorReading reading = readError(lua_, -1);
  ScriptFailure failure{std::move(reading.error), std::move(reading.text), where_,
                        std::move(reading.subject)};
  lua_pop(lua_, 2);
  if (pendingError_ != LUA_NOREF) luaL_unref(lua_, LUA_REGISTRYINDEX, pendingError_);
  pendingError_ = LUA_NOREF;
  return failure;
}

}  // namespace pixmura::host::lua
