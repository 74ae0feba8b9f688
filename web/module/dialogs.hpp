#pragma once
// The library's dialogs, shown by the page (Module.pixmuraDialog).
#include <cstdint>

namespace pixmura::web {

void presentDialogsInThePage();
// A click at a point of the dialog's window, in pixels; the page's close box.
void clickDialog(std::int32_t id, std::int32_t x, std::int32_t y);
void closeDialog(std::int32_t id);

}  // namespace pixmura::web
