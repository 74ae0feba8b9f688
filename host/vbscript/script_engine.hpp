#pragma once
// VBScript scripts run by the system's script engine (IActiveScript, the engine
// registered as "VBScript") against a host session: the session's members are
// global members of a named item, so a script calls Form, DoEvents and Print
// as its own; the forms and controls are reached late-bound through IDispatch
// and a control directly as COM hands it out. A control's event reaches the
// script's procedure of the model's name (Pixmura1_Progress), called through
// the script's dispatch.
#include <windows.h>
#include <activscp.h>

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/model/host_session.hpp"
#include "host/model/script_failure.hpp"
#include "host/vbscript/script_site.hpp"
#include "platform/com/com_ref.hpp"

namespace pixmura::host::vbscript {

class ScriptEngine {
 public:
  // The item whose members are the script's globals.
  static constexpr wchar_t kItemName[] = L"Host";

  // Needs the thread in a COM apartment. Adds Print to the session's members.
  explicit ScriptEngine(std::shared_ptr<HostSession> session);
  // Unloads the session's forms first: their controls may raise events into the
  // script while they terminate.
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Runs a script; nullopt on success.
  std::optional<ScriptFailure> runFile(const std::string& path);
  std::optional<ScriptFailure> runText(const std::wstring& text, const std::string& name);

 private:
  void callHandler(const std::string& handler, std::span<platform::Variant> args);

  std::shared_ptr<HostSession> session_;
  platform::ComRef<IDispatch> globals_;
  platform::ComRef<IActiveScript> engine_;
  platform::ComRef<IActiveScriptParse> parser_;
  platform::ComRef<ScriptSite> site_;
};

}  // namespace pixmura::host::vbscript
