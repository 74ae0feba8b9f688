#include <iostream>

#include "host/commands.hpp"
#include "host/error_report.hpp"
#include "host/form_view.hpp"
#include "host/script_printing.hpp"
#include "host/script_session.hpp"

namespace pixmura::host {

int runScript(const RunOptions& options) {
  FormView view(options.window, "pixmura - " + options.script);
  ScriptSession* current = nullptr;
  SessionOptions sessionOptions;
  sessionOptions.defaultWidth = options.width;
  sessionOptions.defaultHeight = options.height;
  sessionOptions.pumpMessages = [&view] { view.doEvents(); };
  sessionOptions.afterCall = [&view, &current] {
    if (current) view.attach(current->mainForm());
    view.follow();
  };
  ScriptSession session(sessionOptions);
  current = &session;

  if (auto failure = session.runFile(options.script)) {
    printScriptFailure(*failure);
    return kExitFailure;
  }
  const auto form = session.mainForm();
  if (!options.out.empty()) {
    if (!form) {
      printError("the script made no form to write to " + options.out);
      return kExitFailure;
    }
    form->SavePicture(options.out);
    std::cout << "wrote " << options.out << '\n';
  }
  view.attach(form);
  view.holdUntilClosed();
  return 0;
}

}  // namespace pixmura::host
