// What the Windows program is made of: VBScript scripts, forms in Windows windows,
// and its texts.
#include "host/report/error_report.hpp"
#include "host/run_script.hpp"
#include "host/vbscript/script_engine.hpp"
#include "host/window/win32/form_view.hpp"

namespace pixmura::host {

namespace {

// The choices of this program that the run command follows.
struct Program {
  using ScriptLanguage = vbscript::ScriptEngine;
  using View = windows::FormView;
  static bool inOtherLanguage(const std::string& script) { return !hasExtension(script, ".vbs"); }
  static constexpr const char* kOnlyLanguage = " is not a VBScript file (.vbs): this program runs VBScript only";
};

}  // namespace

int runScript(const RunOptions& options) { return runScriptWith<Program>(options); }

const PlatformTexts& platformTexts() {
  static constexpr PlatformTexts kTexts{
    "Runs a VBScript script against forms with Pixmura controls on them.",
    "The VBScript script",
    "Registers pixmura.dll beside this program as the Pixmura control, through its own "
    "DllRegisterServer, as regsvr32 does. The other commands use the control the system has "
    "registered.",
    "Removes the registration of pixmura.dll beside this program (its DllUnregisterServer).",
    "For this user only, under HKEY_CURRENT_USER\\Software\\Classes, without administrator rights"};
  return kTexts;
}

const char* notRegisteredHint() {
  return "  hint: is the control registered? Register pixmura.dll with 'pixmura.exe register' (the "
         "pixmura.dll beside pixmura.exe) or 'regsvr32 pixmura.dll'\n";
}

}  // namespace pixmura::host
