/*
 * Carries arguments between the typed pointers of COM calls and the Variants of the control's
 * dispatch. On the way in, a null pointer becomes a missing argument; on the way out, it is
 * skipped. Strings cross between BSTR and UTF-8, and a replaced BSTR is freed here.
 */
#include "control/win32/com_arguments.hpp"

#include <oleauto.h>

#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/automation/win32/com_dispatch.hpp"
#include "platform/automation/win32/wide_text.hpp"
#include "platform/pictures/win32/ole_picture.hpp"

namespace pixmura::win32 {

using platform::Variant;

namespace {

// A null BSTR reads as the empty string; taking the length from SysStringLen keeps embedded null
// characters.
std::string textOf(BSTR text) { return text ? platform::utf8Of({text, SysStringLen(text)}) : std::string(); }

platform::PictureRef pictureOf(IPictureDisp* picture) {
  if (!picture) return nullptr;
  IPicture* ole = nullptr;
  if (FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&ole))))
    platform::raiseRuntimeError(platform::RuntimeError::InvalidPicture);
  return std::make_shared<const platform::OlePicture>(ole);
}

}  // namespace

Variant argumentOf(const short* value) { return value ? Variant::Integer(*value) : Variant::Missing(); }
Variant argumentOf(const LONG* value) { return value ? Variant::Long(*value) : Variant::Missing(); }
Variant argumentOf(const BSTR* value) { return value ? Variant::String(textOf(*value)) : Variant::Missing(); }
Variant argumentOf(IDispatch* const* value) {
  return value ? Variant::Object(platform::dispatchOf(*value)) : Variant::Missing();
}
// A null pointer is a missing argument, whereas a pointer to a null picture is a picture argument
// holding none.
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
  // A null BSTR also compares equal to empty text, so it stays null.
  if (text == textOf(*variable)) return;  // the caller's string stays its own
  const std::wstring wide = platform::wideOf(text);
  BSTR replacement = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!replacement) platform::raiseRuntimeError(platform::RuntimeError::OutOfMemory);
  // Freed only once the replacement exists, so running out of memory leaves the caller's variable
  // valid.
  SysFreeString(*variable);
  *variable = replacement;
}

// VARIANT_TRUE is -1, so converting the bool directly would give 1 instead.
VARIANT_BOOL comBoolean(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace pixmura::win32
