#include <iostream>

#include "host/commands.hpp"
#include "host/report/error_report.hpp"
#include "host/script_printing.hpp"
#include "host/target_check.hpp"
#if defined(_WIN32)
#include "host/vbscript/script_engine.hpp"
#include "host/windows/form_view.hpp"
#else
#include "host/lua/interpreter.hpp"
#include "host/window/form_view.hpp"
#endif

namespace pixmura::host {

namespace {

// The script language and the form's window of each platform's host.
#if defined(_WIN32)
using ScriptLanguage = vbscript::ScriptEngine;
using View = windows::FormView;
#else
using ScriptLanguage = lua::Interpreter;
using View = FormView;
#endif

// Each platform's program runs its own language only: another's script would
// fail with a confusing syntax error.
#if defined(_WIN32)
bool inOtherLanguage(const std::string& script) { return !hasExtension(script, ".vbs"); }
const char* const kOnlyLanguage = " is not a VBScript file (.vbs): this program runs VBScript only";
#else
bool inOtherLanguage(const std::string& script) { return hasExtension(script, ".vbs"); }
const char* const kOnlyLanguage =
    " is a VBScript file: this program runs Lua scripts only (pixmura.exe on Windows runs "
    "VBScript)";
#endif

}  // namespace

int runScript(const RunOptions& options) {
  if (inOtherLanguage(options.script)) {
    printError(options.script + kOnlyLanguage);
    return kExitUsage;
  }
  // Before the script runs, so that its work is not lost to an unwritable name.
  if (!options.out.empty()) about(options.out, [&] { checkCanWrite(options.out); });
  View view(options.window, "pixmura - " + options.script);
  HostSession* current = nullptr;
  SessionOptions sessionOptions;
  sessionOptions.defaultWidth = options.width;
  sessionOptions.defaultHeight = options.height;
  sessionOptions.pumpMessages = [&view] { view.doEvents(); };
  sessionOptions.afterCall = [&view, &current] {
    if (current) view.attach(current->mainForm());
    view.follow();
  };
  const auto session = std::make_shared<HostSession>(sessionOptions);
  current = session.get();
  ScriptLanguage script(session);

  if (auto failure = script.runFile(options.script)) {
    printScriptFailure(*failure);
    return kExitFailure;
  }
  const auto form = session->mainForm();
  if (!options.out.empty()) {
    if (!form) {
      printError("the script made no form to write to " + options.out);
      return kExitFailure;
    }
    about(options.out, [&] { form->SavePicture(options.out); });
    std::cout << "wrote " << options.out << '\n';
  }
  view.attach(form);
  view.holdUntilClosed();
  return 0;
}

}  // namespace pixmura::host
