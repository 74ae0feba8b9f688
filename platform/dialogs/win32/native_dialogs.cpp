/*
 * Keeps the list that ties dialog models to their windows and owns the brushes and icons of the
 * entries. An entry starts with its model and no window, can be found by either one, and is
 * removed together with its handles. Lookup by model misses an entry whose model has been set to
 * null.
 */
#include "platform/dialogs/win32/native_dialogs.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/dialogs/win32/picture_box.hpp"

namespace pixmura::platform {
namespace {

std::vector<std::unique_ptr<NativeDialog>>& nativeDialogs() {
  // Allocated and never freed, so no destructor runs for it at exit. The entries are held by
  // pointer, so their addresses stay good when the vector grows.
  static auto* const dialogs = new std::vector<std::unique_ptr<NativeDialog>>;
  return *dialogs;
}

template <typename Matches>
NativeDialog* find(Matches matches) {
  const auto& dialogs = nativeDialogs();
  const auto found = std::find_if(dialogs.begin(), dialogs.end(),
                                  [&](const auto& dialog) { return matches(*dialog); });
  return found == dialogs.end() ? nullptr : found->get();
}

}  // namespace

NativeDialog& addNativeDialog(DialogWindow& model) {
  auto& dialogs = nativeDialogs();
  dialogs.push_back(std::make_unique<NativeDialog>());
  dialogs.back()->model = &model;
  return *dialogs.back();
}

void removeNativeDialog(NativeDialog& dialog) {
  if (dialog.background) DeleteObject(dialog.background);
  if (dialog.icon) DestroyIcon(dialog.icon);
  auto& dialogs = nativeDialogs();
  // This destroys dialog itself, so its handles are released above and the reference is dead from
  // here.
  std::erase_if(dialogs, [&](const auto& entry) { return entry.get() == &dialog; });
  // A library must not leave its classes behind when it is unloaded.
  if (dialogs.empty()) unregisterPictureBoxClass();
}

NativeDialog* nativeDialogOf(const DialogWindow& model) {
  return find([&](const NativeDialog& dialog) { return dialog.model == &model; });
}

NativeDialog* nativeDialogOf(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  return root ? find([&](const NativeDialog& dialog) { return dialog.window == root; }) : nullptr;
}

HWND windowOf(const DialogWindow& model) {
  const NativeDialog* dialog = nativeDialogOf(model);
  return dialog ? dialog->window : nullptr;
}

}  // namespace pixmura::platform
