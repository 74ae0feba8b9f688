#pragma once
// A Lua 5.4 script run against the host's forms: the forms and the controls on
// them are reached late-bound, by name, as an automation client reaches them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/form.hpp"
#include "pixmura/platform/automation/automation_error.hpp"

struct lua_State;

namespace pixmura::host {

struct SessionOptions {
  std::int32_t defaultWidth = 320;
  std::int32_t defaultHeight = 240;
  // Runs on every DoEvents, from the script or from a control.
  std::function<void()> pumpMessages;
  // Runs after every call the script makes into an object, so a window can follow.
  std::function<void()> afterCall;
};

// How a script failed: the automation error it ended with, or the Lua error
// message of a failure in the script itself, and where.
struct ScriptFailure {
  std::optional<platform::AutomationError> error;
  std::string message;
  std::string where;  // a traceback; may be empty
};

class ScriptSession {
 public:
  explicit ScriptSession(SessionOptions options);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Sets a global before the script runs.
  void setGlobal(const std::string& name, const std::string& value);
  // Adds a global function taking strings, for commands that give scripts more.
  void addFunction(const std::string& name, std::function<void(const std::vector<std::string>&)>);

  // Runs a chunk; nullopt on success.
  std::optional<ScriptFailure> runFile(const std::string& path);
  std::optional<ScriptFailure> runText(const std::string& text, const std::string& chunkName);

  // The first form the script made, or null.
  std::shared_ptr<HostForm> mainForm() const;
  // Unloads every form; their controls terminate.
  void unloadForms();

  // Entry points of the Lua bindings.
  struct Access;

 private:
  std::optional<ScriptFailure> runLoaded(int loadStatus);
  void afterCall();
  void raiseEvent(const std::string& control, const std::string& event,
                  std::span<platform::Variant> args);

  SessionOptions options_;
  std::shared_ptr<FormServices> services_;
  std::vector<std::shared_ptr<HostForm>> forms_;
  std::vector<std::function<void(const std::vector<std::string>&)>> functions_;
  lua_State* lua_ = nullptr;
  std::string where_;
  int pendingError_;  // registry reference of an error raised by an event handler
};

}  // namespace pixmura::host
