// What the Linux program is made of: Lua scripts, forms in SDL windows,
// and its texts.
#include "host/report/error_report.hpp"
#include "host/run_script.hpp"
#include "host/lua/interpreter.hpp"
#include "host/window/posix/form_view.hpp"

namespace pixmura::host {

namespace {

// The choices of this program that the run command follows.
struct Program {
  using ScriptLanguage = lua::Interpreter;
  using View = FormView;
  static bool inOtherLanguage(const std::string& script) { return hasExtension(script, ".vbs"); }
  static constexpr const char* kOnlyLanguage =
      " is a VBScript file: this program runs Lua scripts only (pixmura.exe on Windows runs "
      "VBScript)";
};

}  // namespace

int runScript(const RunOptions& options) { return runScriptWith<Program>(options); }

const PlatformTexts& platformTexts() {
  static constexpr PlatformTexts kTexts{
    "Runs a Lua 5.4 script against forms with Pixmura controls on them.",
    "The Lua script",
    "Registers the Pixmura library this program runs with in the registry file "
    "(PIXMURA_REGISTRY, else ~/.config/pixmura/registry), for hosts that create the control "
    "by its name. The other commands only read the registry: they use the library it names "
    "when that file is there, else the library this program was built with.",
    "Removes the Pixmura control's entries from the registry file.",
    nullptr};
  return kTexts;
}

const char* notRegisteredHint() {
  return "  hint: is the control registered? 'pixmura register' registers the library this program "
         "runs with\n";
}

}  // namespace pixmura::host
