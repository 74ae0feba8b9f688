/*
 * Initialises OLE for the first calling thread and undoes it when the program's statics are
 * destroyed.
 */
#include "host/windows/com_apartment.hpp"

#include <ole2.h>

#include "host/windows/com_errors.hpp"

namespace pixmura::host::windows {

namespace {

struct Apartment {
  Apartment() { checkResult(OleInitialize(nullptr)); }
  ~Apartment() { OleUninitialize(); }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
};

}  // namespace

// Later calls do nothing; if initialisation raises, the static stays unconstructed and the next
// call tries again.
void enterApartment() { static const Apartment apartment; }

}  // namespace pixmura::host::windows
