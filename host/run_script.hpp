#pragma once
// The run command, written once over the choices of each program.
#include <iostream>
#include <memory>

#include "host/commands.hpp"
#include "host/model/host_session.hpp"
#include "host/report/error_report.hpp"
#include "host/script_printing.hpp"
#include "host/target_check.hpp"

namespace pixmura::host {

// Runs options.script with the choices of a program (host/program/BACKEND).
template <class Program>
int runScriptWith(const RunOptions& options) {
  if (Program::inOtherLanguage(options.script)) {
    printError(options.script + Program::kOnlyLanguage);
    return kExitUsage;
  }
  // Before the script runs, so that its work is not lost to an unwritable name.
  if (!options.out.empty()) about(options.out, [&] { checkCanWrite(options.out); });
  typename Program::View view(options.window, "pixmura - " + options.script);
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
  typename Program::ScriptLanguage script(session);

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
