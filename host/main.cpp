// The pixmura program: a host for the Pixmura control.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

#include "host/commands.hpp"
#include "host/model/picture_output.hpp"
#include "host/report/error_report.hpp"

namespace {

using namespace pixmura::host;

// What differs between the platforms' programs: the script language, where
// the control is registered, and the demo, whose scene is a Lua script.
struct PlatformTexts {
  const char* run;
  const char* script;
  const char* registration;
  const char* unregistration;
  const char* perUser;  // nullptr: registration has no per-user form
};
#if defined(_WIN32)
// Leaves out the demo command in Commands::add. That function is no template, so the discarded
// branch is still compiled: DemoOptions and runDemo must be declared here too, though runDemo
// needs no definition.
constexpr bool kHasDemo = false;
// Filled by position, so the texts must keep the order of PlatformTexts' fields; a new field needs
// a text in both branches.
constexpr PlatformTexts kTexts{
    "Runs a VBScript script against forms with Pixmura controls on them.",
    "The VBScript script",
    "Registers pixmura.dll beside this program as the Pixmura control, through its own "
    "DllRegisterServer, as regsvr32 does. The other commands use the control the system has "
    "registered.",
    "Removes the registration of pixmura.dll beside this program (its DllUnregisterServer).",
    "For this user only, under HKEY_CURRENT_USER\\Software\\Classes, without administrator rights"};
#else
constexpr bool kHasDemo = true;
constexpr PlatformTexts kTexts{
    "Runs a Lua 5.4 script against forms with Pixmura controls on them.",
    "The Lua script",
    "Registers the Pixmura library this program runs with in the registry file "
    "(PIXMURA_REGISTRY, else ~/.config/pixmura/registry), for hosts that create the control "
    "by its name. The other commands only read the registry: they use the library it names "
    "when that file is there, else the library this program was built with.",
    "Removes the Pixmura control's entries from the registry file.",
    nullptr};
#endif

// "640x480" into width and height.
std::string parseSize(const std::string& text, RunOptions& options) {
  // Splits at the first x: "640x480" gives "640" and "480". "640x480x2" leaves "480x2" as the
  // height, which number refuses because from_chars stops before its end.
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return "expected WIDTHxHEIGHT, e.g. 320x240";
  // from_chars skips no blanks and takes no plus sign, and an empty or overflowing part sets ec.
  // Comparing end with the part's end refuses trailing characters, and the range check refuses 0
  // and negative numbers.
  auto number = [](std::string_view part, std::int32_t& value) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return ec == std::errc{} && end == part.data() + part.size() && value >= 1 && value <= 16384;
  };
  const std::string_view all(text);
  // The width is stored before the height is checked, so a refused text may already have changed
  // options; the caller then throws and the command doesn't run.
  if (!number(all.substr(0, x), options.width) || !number(all.substr(x + 1), options.height))
    return "width and height are whole numbers from 1 to 16384";
  // An empty text means success, the same convention as CLI11's validators.
  return {};
}

// An output picture's name, checked before the command runs.
CLI::Validator pictureFileName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        return savesAsImage(text) ? "" : "a picture file name ends in .png or .bmp";
      },
      "");  // the help says it in words
}

// Registers each command; the chosen one's action runs after parsing.
struct Commands {
  // CLI11 keeps references to these fields and the callbacks capture this, so the object must stay
  // where it is from add until action has run.
  DemoOptions demo;
  ConvertOptions convert;
  RunOptions run;
  std::string idl;  // empty: the listing
  std::string aboutOut;
  // Shared by register and unregister, which can't clash since one run takes exactly one command.
  bool perUser = false;
  // Set by the chosen command's callback and called by main once parsing is over, so a failure of
  // the command itself isn't taken for a usage error.
  std::function<int()> action;

  void add(CLI::App& app) {
    if constexpr (kHasDemo) {
      auto* demoCommand = app.add_subcommand(
          "demo", "Runs a built-in scene and writes what the form shows to PNG files: a numbered "
                  "frame per step, the final picture and a contact sheet of all frames.");
      // capture_default_str copies the folder's present value into the help, so a default has to
      // be set before this.
      demoCommand->add_option("--out", demo.outDir, "Folder for the pictures")
          ->capture_default_str();
      demoCommand->add_flag("--window", demo.window, "Also shows the scene in a window");
      demoCommand->callback([this] { action = [this] { return runDemo(demo); }; });
    }

    auto* convertCommand = app.add_subcommand(
        "convert", "Makes a sprite picture and its mask from a picture file (ConvertToSprite), "
                   "showing its progress.");
    convertCommand->add_option("INPUT", convert.input, "Picture file to convert")->required();
    convertCommand->add_option("SPRITE", convert.sprite,
                               "Sprite picture file to write; the mask file gets the extension "
                               ".msk")
        ->required();
    convertCommand
        ->add_option("--transparent", convert.transparent,
                     "Transparent colour as RRGGBB hex (default FFFFFF)")
        ->type_name("RRGGBB")
        ->check(CLI::Validator(
        [](std::string& text) -> std::string {
          // The length is tested as well as the digits: "#FF00FF" and "FFF" are both refused.
          const bool hex = text.size() == 6 &&
                           text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
          return hex ? "" : "expected six hex digits RRGGBB, e.g. FF00FF";
        },
        ""));
    // Said in words: CLI11's own "Excludes:" reads as part of the option's syntax.
    convertCommand->add_flag("--first-color", convert.firstColor,
                             "The top-left pixel's colour is the transparent one (not with "
                             "--transparent)");
    convertCommand->add_flag("--quiet", convert.quiet, "Prints no progress");
    convertCommand->callback([this] {
      // Checked here because the callback runs after the command's options are read, so their
      // order doesn't matter. ValidationError is a ParseError, which main answers with the usage
      // exit code.
      if (convert.firstColor && convert.transparent)
        throw CLI::ValidationError("--first-color",
                                   "cannot go with --transparent: each chooses the transparent colour");
      action = [this] { return runConvert(convert); };
    });

    auto* runCommand = app.add_subcommand("run", kTexts.run);
    runCommand->add_option("SCRIPT", run.script, kTexts.script)->required();
    runCommand->add_option("--out", run.out,
                           "Writes the script's first form to this PNG or BMP file at the end")
        ->type_name("FILE")
        ->check(pictureFileName());
    runCommand->add_flag("--window", run.window, "Shows the first form in a window");
    runCommand
        ->add_option_function<std::string>(
            "--size",
            [this](const std::string& text) {
              // Runs during parsing and writes straight into run; without --size the width and
              // height keep their defaults. The problem text becomes the message of the usage
              // error.
              if (auto problem = parseSize(text, run); !problem.empty())
                throw CLI::ValidationError("--size", problem);
            },
            "Size of a form made by Form() without a size (default 320x240)")
        ->type_name("WxH");
    runCommand->callback([this] { action = [this] { return runScript(run); }; });

    auto* typelibCommand =
        app.add_subcommand("typelib", "Prints the control's interface description.");
    typelibCommand
        ->add_option("--idl", idl,
                     "As IDL: --idl or --idl=midl for Microsoft's MIDL, --idl=widl for Wine's "
                     "widl, which refuses two attributes MIDL takes")
        ->expected(0, 1)
        ->default_str("midl")
        ->type_name("DIALECT")
        ->check(CLI::IsMember({"midl", "widl"}));
    typelibCommand->callback([this] {
      // An empty idl means the option wasn't given. The check above admits only midl and widl, so
      // what is neither empty nor widl is Midl.
      const TypelibForm form = idl.empty()    ? TypelibForm::Listing
                               : idl == "widl" ? TypelibForm::Widl
                                               : TypelibForm::Midl;
      // form is copied into the action because this callback has returned by the time the action
      // runs.
      action = [form] { return runTypelib(form); };
    });

    auto* aboutCommand = app.add_subcommand(
        "about", "Shows the About box in a window, or renders it to a PNG file.");
    aboutCommand
        ->add_option("--out", aboutOut, "PNG or BMP file (by extension) to render the About box to")
        ->type_name("FILE")
        ->check(pictureFileName());
    // Without --out, aboutOut stays empty and is passed on so.
    aboutCommand->callback([this] { action = [this] { return runAbout(aboutOut); }; });

    // Both commands come from one body, register first in the help. unregister is captured by
    // value, as the loop variable is gone when the callbacks run.
    for (const bool unregister : {false, true}) {
      auto* command = app.add_subcommand(unregister ? "unregister" : "register",
                                         unregister ? kTexts.unregistration : kTexts.registration);
      // Where perUser is null the --user flag doesn't exist, and runRegister gets false.
      if (kTexts.perUser) command->add_flag("--user", perUser, kTexts.perUser);
      command->callback([this, unregister] {
        action = [this, unregister] { return runRegister(unregister, perUser); };
      });
    }
  }
};

// CLI11 would only say that a command is required.
bool refusedAsUnknownCommand(CLI::App& app, int argc, char** argv) {
  // A first word starting with '-' is left to CLI11, as is a call without words. An empty first
  // word goes on and is refused as unknown.
  if (argc < 2 || argv[1][0] == '-') return false;
  const std::string name = argv[1];
  std::string known;
  bool found = false;
  // Without a filter get_subcommands lists the parsed commands, and nothing is parsed yet; a
  // filter that accepts everything lists the registered ones.
  for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
    found = found || command->get_name() == name;
    known += (known.empty() ? "" : ", ") + command->get_name();
  }
  if (found) return false;
  printError("unknown command '" + name + "'");
  std::cerr << "The commands are " << known << "; run with --help for more information.\n";
  return true;
}

}  // namespace

// Sets up the parser, then parses and acts in two separate try blocks, so usage errors and
// failures of a command get different reports and exit codes.
int main(int argc, char** argv) {
  CLI::App app{"pixmura: a host program for the Pixmura sprite and bitmap control", "pixmura"};
  // Exactly one command: this guarantees that a successful parse has set commands.action before it
  // is called below.
  app.require_subcommand(1);
  // A name starting with '/' is a file under Wine and in MSYS-style shells, never
  // an option: the options are the --long ones on every platform.
  app.allow_windows_style_options(false);
  // PIXMURA_VERSION has to be a string literal, since it is joined to the text before it at
  // compile time.
  app.set_version_flag("--version", "pixmura " PIXMURA_VERSION);
  Commands commands;
  commands.add(app);
  // Comes after add, which registers the names it compares, and before parse, whose own message
  // would otherwise appear first.
  if (refusedAsUnknownCommand(app, argc, argv)) return kExitUsage;
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // Success derives from ParseError, so this handler must stay first; otherwise --help and
    // --version would be reported as errors.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    printError(e.what());
    std::cerr << "Run with --help for more information.\n";
    return kExitUsage;
  }
  try {
    return commands.action();
  } catch (...) {
    return reportFailure(std::current_exception());
  }
}
