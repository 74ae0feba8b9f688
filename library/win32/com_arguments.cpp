/*
 * Turns the typed pointers of a vtable call into Variants and writes changed values back to the
 * caller's variables. Overloads pick the conversion from the pointer's type, so a call can treat a
 * mixed argument list uniformly.
 */
#include "library/win32/com_arguments.hpp"

#include <oleauto.h>

#include "platform/com/com_boundary.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/com_pictures.hpp"

namespace pixmura::win32 {

using platform::Variant;

namespace {

platform::PictureRef pictureOf(IPictureDisp* picture) {
  if (!picture) return nullptr;
  IPicture* ole = nullptr;
  if (FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&ole))))
    platform::raiseRuntimeError(platform::RuntimeError::InvalidPicture);
  // Takes over the reference QueryInterface added, so it is released on return and also when the
  // conversion throws.
  const platform::ComRef<IPicture> held = platform::ComRef<IPicture>::adopt(ole);
  return platform::pictureOf(held.get());
}

}  // namespace

Variant argumentOf(const short* value) { return value ? Variant::Integer(*value) : Variant::Missing(); }
Variant argumentOf(const LONG* value) { return value ? Variant::Long(*value) : Variant::Missing(); }
Variant argumentOf(const BSTR* value) {
  return value ? Variant::String(platform::utf8OfBstr(*value)) : Variant::Missing();
}
Variant argumentOf(IDispatch* const* value) {
  return value ? Variant::Object(platform::dispatchOf(*value)) : Variant::Missing();
}
// Two levels of null differ: no pointer at all is Missing, while a pointer to a null picture is a
// Picture argument that holds none.
Variant argumentOf(IPictureDisp* const* value) {
  return value ? Variant::Picture(pictureOf(*value)) : Variant::Missing();
}

void writeBack(short* variable, const Variant& value) {
  if (variable) *variable = value.toInteger();
}
void writeBack(LONG* variable, const Variant& value) {
  if (variable) *variable = value.toLong();
}
void writeBack(BSTR* variable, const Variant& value) {
  if (!variable) return;
  const std::string text = value.toString();
  if (text == platform::utf8OfBstr(*variable)) return;  // the caller's string stays its own
  // The new string is made before the old one is freed, so an exception up to here leaves the
  // caller's variable with a valid string.
  BSTR replacement = platform::newBstr(text);
  SysFreeString(*variable);
  *variable = replacement;
}

// VARIANT_TRUE is -1, so a plain conversion of true, which gives 1, would not equal it.
VARIANT_BOOL comBoolean(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace pixmura::win32
