#pragma once
// The dual interface's typed arguments as the values the control's dispatch
// takes, and back: a null pointer is an argument the caller left out; what the
// control leaves in a by-reference argument goes back to the caller's variable.
// A VARIANT_BOOL is a short: it travels as the Integer -1 or 0, which the
// dispatch coerces to the Boolean it declares.
#include <ocidl.h>
#include <olectl.h>

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::win32 {

platform::Variant argumentOf(const short* value);
platform::Variant argumentOf(const LONG* value);
platform::Variant argumentOf(const BSTR* value);
platform::Variant argumentOf(IDispatch* const* value);
platform::Variant argumentOf(IPictureDisp* const* value);

void writeBack(short* variable, const platform::Variant& value);
void writeBack(LONG* variable, const platform::Variant& value);
void writeBack(BSTR* variable, const platform::Variant& value);
// The control never replaces an object or picture it is handed.
inline void writeBack(IDispatch**, const platform::Variant&) {}
inline void writeBack(IPictureDisp**, const platform::Variant&) {}

VARIANT_BOOL comBoolean(bool value);

}  // namespace pixmura::win32
