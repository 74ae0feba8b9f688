#pragma once
// The program uses the library it was linked with, so that its forms and the
// control share one table of device contexts: on first use it registers that
// library, and registers it again when the registry names another copy.
// Registration is the library's own export, which names its own file.
namespace pixmura::host {

// Makes the registry name the linked library; says so on stderr when it replaces
// another copy.
void ensureRegistered();
// The library's own exports; raise on failure.
void registerLibrary();
void unregisterLibrary();

}  // namespace pixmura::host
