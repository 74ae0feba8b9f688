/*
 * Runs VBScript text in the system's engine and carries calls both ways between it and the
 * session. The constructor wires up engine, parser and site and starts the engine, so that parsing
 * a text also executes it; control events come back through callHandler, which finds a procedure
 * by name. A failure can show in a call's result, in the report the site keeps, or in both, and
 * the site's report is preferred.
 */
#include "host/vbscript/script_engine.hpp"

#include <iostream>

#include "host/model/arguments.hpp"
#include "host/vbscript/script_text.hpp"
#include "host/library/win32/com_apartment.hpp"
#include "platform/com/com_boundary.hpp"
#include "platform/com/error_results.hpp"

namespace pixmura::host::vbscript {

using platform::Variant;
using platform::checkResult;
using platform::ComRef;

ScriptEngine::ScriptEngine(std::shared_ptr<HostSession> session) : session_(std::move(session)) {
  windows::enterApartment();
  // VBScript has no statement of its own that writes to standard output.
  session_->addMethod("Print", [](std::span<Variant> args) {
    std::cout << (given(args, 0) ? args[0].toString() : std::string()) << '\n' << std::flush;
    return Variant();
  });
  globals_ = ComRef<IDispatch>::adopt(platform::comDispatchOf(session_));

  CLSID engineClass;
  checkResult(CLSIDFromProgID(L"VBScript", &engineClass));
  checkResult(CoCreateInstance(engineClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript),
                               engine_.putVoid()));
  parser_ = engine_.query<IActiveScriptParse>(__uuidof(IActiveScriptParse));
  if (!parser_) checkResult(E_NOINTERFACE);
  site_ = ComRef<ScriptSite>::adopt(new ScriptSite(kItemName, globals_.get()));
  // The site comes before the named item, because the engine asks the site for the object behind
  // that name.
  checkResult(engine_->SetScriptSite(site_.get()));
  checkResult(parser_->InitNew());
  checkResult(engine_->AddNamedItem(kItemName, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS));
  checkResult(engine_->SetScriptState(SCRIPTSTATE_STARTED));

  session_->handleEventsWith(
      [this](const std::string& handler, std::span<Variant> args) { callHandler(handler, args); });
  platform::observeComCalls([session = session_.get()] { session->afterCall(); });
}

ScriptEngine::~ScriptEngine() {
  session_->unloadForms();
  // Both hooks hold raw pointers, one to the session and one to this engine, so they are removed
  // before either can go away.
  platform::observeComCalls(nullptr);
  session_->handleEventsWith(nullptr);
  engine_->Close();
  site_->close();
}

std::optional<ScriptFailure> ScriptEngine::runFile(const std::string& path) {
  const auto text = readScriptText(path);
  if (!text) return ScriptFailure{std::nullopt, "cannot open " + path, {}};
  return runText(*text, path);
}

std::optional<ScriptFailure> ScriptEngine::runText(const std::wstring& text,
                                                   const std::string& name) {
  site_->setScriptName(name);
  EXCEPINFO info{};
  const HRESULT result = parser_->ParseScriptText(text.c_str(), nullptr, nullptr, nullptr, 0, 0,
                                                  SCRIPTTEXT_ISVISIBLE, nullptr, &info);
  // An error that ends the script reaches the site with its place.
  auto reported = site_->takeFailure();
  if (SUCCEEDED(result) || reported) {
    platform::clearException(info);
    return reported;
  }
  return ScriptFailure{platform::errorOfCall(result, info), {}, {}};
}

void ScriptEngine::callHandler(const std::string& handler, std::span<Variant> args) {
  ComRef<IDispatch> procedures;
  if (FAILED(engine_->GetScriptDispatch(nullptr, procedures.put())) || !procedures) return;
  const platform::ObjectRef script = platform::dispatchOf(procedures.get());
  const auto id = script->GetIDOfName(handler);
  // A script need not handle an event: without a procedure of that name it is dropped.
  if (!id) return;
  try {
    script->Invoke(*id, platform::InvokeKind::Method, args);
  } catch (const platform::AutomationError&) {
    // The engine may have told the site more than the call's result says.
    if (auto reported = site_->takeFailure(); reported && reported->error) throw *reported->error;
    throw;
  }
  // Events can fire while runText is still parsing; a report left here would be returned as that
  // run's own failure.
  site_->takeFailure();
}

}  // namespace pixmura::host::vbscript
