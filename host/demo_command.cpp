/*
 * Runs the built-in Lua scene in a host session and saves what the main form shows as PNG files.
 * The output folders are made and checked first, so a bad path stops the run before any window
 * opens. Each time the script calls Frame, the form's pixels are copied into a list, written to
 * disk and, with a window, held on screen for a moment. After the script ends, the form gives the
 * final picture and the list gives the contact sheet. The session's callbacks keep the view
 * pumping events and attached to the current main form.
 */
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "host/commands.hpp"
#include "host/contact_sheet.hpp"
#include "host/demo_scene.hpp"
#include "host/lua/interpreter.hpp"
#include "host/model/picture_output.hpp"
#include "host/report/error_report.hpp"
#include "host/script_printing.hpp"
#include "host/target_check.hpp"
#include "host/window/form_view.hpp"

namespace pixmura::host {

namespace {

namespace fs = std::filesystem;

constexpr int kSheetColumns = 3;
constexpr Uint32 kStepMilliseconds = 700;

// The sample pictures: PIXMURA_EXAMPLES, else beside the installed program, else
// the source tree the program was built from.
fs::path examplesFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* chosen = std::getenv("PIXMURA_EXAMPLES"); chosen && *chosen) return chosen;
  std::error_code ignored;
  const fs::path program = fs::read_symlink("/proc/self/exe", ignored);
  // Two steps up from the program: /usr/bin/pixmura gives /usr, then /usr/share/pixmura/examples.
  const fs::path installed = program.parent_path().parent_path() / "share/pixmura/examples";
  if (fs::exists(installed / "background.bmp", ignored)) return installed;
  return PIXMURA_SOURCE_EXAMPLES;
}

// "Sprite 1 moved: the ..." -> "sprite-1-moved"
std::string slug(const std::string& caption) {
  std::string out;
  for (char c : caption) {
    if (c == ':' || out.size() >= 40) break;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) out += c;
    else if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if (!out.empty() && out.back() != '-') out += '-';
  }
  // The limit may have cut a word in half, so the text from the last dash on is dropped. A single
  // long word has no dash and stays at 40 characters.
  if (out.size() >= 40 && out.find('-') != std::string::npos) out.erase(out.rfind('-'));
  while (!out.empty() && out.back() == '-') out.pop_back();
  return out;
}

std::string frameName(std::size_t number, const std::string& caption) {
  // Room for six digits, the dash and the terminating null. 1 gives "01-", 100 gives "100-".
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02zu-", number);
  return prefix + slug(caption) + ".png";
}

// The folders for the pictures, made before the scene runs; what stops them is
// said with the way out.
void prepareOutputFolder(const fs::path& out) {
  const fs::path frames = out / "frames";
  std::error_code error;
  fs::create_directories(frames, error);
  if (error)
    throw std::runtime_error("cannot make the folder " + frames.string() + ": " + error.message() +
                             "; choose another folder with --out");
  // One probe per folder. The real frame names also carry a caption, so 01.png merely stands for
  // its folder.
  for (const fs::path& file : {out / "final.png", frames / "01.png"})
    about(file.parent_path().string(), [&] { checkCanWrite(file.string()); });
}

}  // namespace

int runDemo(const DemoOptions& options) {
  const fs::path out = options.outDir;
  const fs::path examples = examplesFolder();
  prepareOutputFolder(out);
  std::vector<Frame> frames;

  FormView view(options.window, "pixmura demo");
  // The options must be complete before the session exists, so afterCall reaches the session
  // through this pointer, filled in right after construction.
  HostSession* current = nullptr;
  SessionOptions sessionOptions;
  sessionOptions.pumpMessages = [&view] { view.doEvents(); };
  sessionOptions.afterCall = [&view, &current] {
    view.attach(current->mainForm());
    view.follow();
  };
  const auto session = std::make_shared<HostSession>(sessionOptions);
  current = session.get();
  session->addValue("EXAMPLES", platform::Variant::String(examples.string()));
  session->addValue("OUT", platform::Variant::String(out.string()));
  session->addMethod("Frame", [&](std::span<platform::Variant> args) {
    const auto form = session->mainForm();
    if (!form) return platform::Variant();
    const platform::Surface& shown = form->surface();
    Frame frame{std::make_unique<platform::Surface>(shown.pixelWidth(), shown.pixelHeight()),
                args.empty() ? "" : args[0].toString()};
    // A copy is needed because later steps go on drawing on the same form surface.
    platform::copyPixels(shown.pixels(), frame.pixels->pixels());
    const fs::path file = out / "frames" / frameName(frames.size() + 1, frame.caption);
    saveImage(*frame.pixels, file.string());
    std::cout << "step " << frames.size() + 1 << ": " << frame.caption << "\n  " << file.string()
              << '\n';
    frames.push_back(std::move(frame));
    if (view.hasWindow()) {
      view.show();
      // Unsigned subtraction stays right when the tick counter wraps: start 4294967000 and now 200
      // give 496.
      for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < kStepMilliseconds;) {
        view.doEvents();
        SDL_Delay(10);
      }
    }
    return platform::Variant();
  });
  lua::Interpreter lua(session);

  // On failure the frames already saved stay on disk, but no final picture or contact sheet is
  // written.
  if (auto failure = lua.runText(std::string(demoScene()), "demo")) {
    printScriptFailure(*failure);
    return kExitFailure;
  }
  const auto form = session->mainForm();
  const fs::path final = out / "final.png";
  form->SavePicture(final.string());
  const fs::path sheet = out / "contact-sheet.png";
  saveImage(*contactSheet(frames, kSheetColumns), sheet.string());
  std::cout << "final picture: " << final.string() << "\ncontact sheet: " << sheet.string()
            << "\nframes: " << (out / "frames").string() << '\n';
  view.holdUntilClosed();
  return 0;
}

}  // namespace pixmura::host
