#include "platform/dialogs/native_window.hpp"

// The portable build has no windows of its own: hosts present dialogs through
// the observers and feed the user's input back themselves.
namespace pixmura::platform {

void showNativeWindow(DialogWindow&) {}
void raiseNativeWindow(DialogWindow&) {}
void retitleNativeWindow(DialogWindow&) {}
void focusNativeWindow(DialogWindow&) {}
void closeNativeWindow(DialogWindow&) {}

}  // namespace pixmura::platform
