/*
 * Builds About dialogs from the shared design, with their handlers attached. One instance is
 * created on demand and reused by later calls, while separate copies belong to their caller.
 */
#include "core/about/about_box.hpp"

#include <memory>

#include "core/about/about_form.hpp"

namespace pixmura::about {
namespace {

// Kept for the life of the library, shared by every control in the process.
std::unique_ptr<platform::DialogWindow>& frmAbout() {
  static std::unique_ptr<platform::DialogWindow> instance;
  return instance;
}

std::unique_ptr<platform::DialogWindow> makeAboutDialog() {
  // Handlers are attached before the dialog is handed out, because loading it fills in the
  // captions through Form_Load.
  auto dialog = std::make_unique<platform::DialogWindow>(aboutDesign());
  dialog->onLoad(Form_Load);
  dialog->onClick("cmdOK", cmdOK_Click);
  return dialog;
}

}  // namespace

void About() {
  auto& dialog = frmAbout();
  if (!dialog) dialog = makeAboutDialog();
  dialog->Show();
}

std::unique_ptr<platform::DialogWindow> loadedCopy() {
  auto dialog = makeAboutDialog();
  // Loading runs Form_Load without touching the shared instance.
  dialog->load();
  return dialog;
}

std::string versionLine(std::int16_t major, std::int16_t minor, std::int16_t revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(revision);
}

}  // namespace pixmura::about
