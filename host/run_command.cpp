#include <iostream>

#include "host/commands.hpp"
#include "host/error_report.hpp"
#include "host/lua/interpreter.hpp"
#include "host/script_printing.hpp"
#include "host/window/form_view.hpp"

namespace pixmura::host {

int runScript(const RunOptions& options) {
  FormView view(options.window, "pixmura - " + options.script);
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
  lua::Interpreter lua(session);

  if (auto failure = lua.runFile(options.script)) {
    printScriptFailure(*failure);
    return kExitFailure;
  }
  const auto form = session->mainForm();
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
