/*
 * Ties OleInitialize and OleUninitialize to one function-local static, so repeated calls do
 * nothing more; if its constructor throws, the next call tries again.
 */
#include "host/library/win32/com_apartment.hpp"

#include <ole2.h>

#include "platform/com/error_results.hpp"

namespace pixmura::host::windows {

namespace {

struct Apartment {
  Apartment() { platform::checkResult(OleInitialize(nullptr)); }
  ~Apartment() { OleUninitialize(); }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
};

}  // namespace

void enterApartment() { static const Apartment apartment; }

}  // namespace pixmura::host::windows
