#pragma once
// Lua 5.4 scripts run against a host session: the session's global members are
// the script's global functions and values, and the forms and the controls on
// them are reached late-bound, by name, as an automation client reaches them.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "host/model/host_session.hpp"
#include "host/model/script_failure.hpp"

struct lua_State;

namespace pixmura::host::lua {

class Interpreter {
 public:
  explicit Interpreter(std::shared_ptr<HostSession> session);
  // Unloads the session's forms first: their controls may raise events into the
  // script while they terminate.
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Runs a chunk; nullopt on success.
  std::optional<ScriptFailure> runFile(const std::string& path);
  std::optional<ScriptFailure> runText(const std::string& text, const std::string& chunkName);

  // Entry points of the Lua bindings.
  struct Access;

 private:
  std::optional<ScriptFailure> runLoaded(int loadStatus);
  void callHandler(const std::string& handler, std::span<platform::Variant> args);

  std::shared_ptr<HostSession> session_;
  lua_State* lua_ = nullptr;
  lua_State* running_ = nullptr;  // the thread of the binding call now running, if any
  std::string where_;
  int pendingError_;
  std::unordered_set<std::string> methodsOnly_;  // kind of object and name  // registry reference of an error raised by an event handler
};

}  // namespace pixmura::host::lua
