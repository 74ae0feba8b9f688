#pragma once
// The thread's single-threaded apartment with OLE, which hosting controls and
// script engines needs: entered on first use, left when the program ends.
namespace pixmura::host::windows {

// Raises the failure of OleInitialize.
void enterApartment();

}  // namespace pixmura::host::windows
