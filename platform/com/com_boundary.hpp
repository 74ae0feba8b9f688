#pragma once
// Where the platform's values and objects meet COM: Variants as VARIANTs, our
// Dispatch objects as IDispatch and the other way round, pictures as
// IPictureDisp. Values are read and written in the English (United States)
// locale, whatever the caller's. Windows only.
#include <functional>
#include <vector>

#include "platform/com/com_types.hpp"
#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::platform {

inline constexpr ComLocale kAutomationLocale = 0x0409;

// An IDispatch as a Dispatch: names and calls go to it, every argument by
// reference (VT_BYREF | VT_VARIANT) so the callee's changes come back into the
// Variants, except Missing and a property's new value, which go by value. A
// failed call raises its error as AutomationError: EXCEPINFO's number (as
// VBScript shows it), source, description, help file and context, or the
// runtime's error for a plain failed HRESULT. An IDispatch of comDispatchOf
// gives back the very Dispatch it stands for; null gives Nothing.
ObjectRef dispatchOf(IDispatch* dispatch);

// A Dispatch as an IDispatch, one new reference for the caller; null for
// Nothing. While the COM object lives, the same Dispatch gives the same COM
// object, and a Dispatch of dispatchOf gives back its own IDispatch. Errors
// leave Invoke as DISP_E_EXCEPTION with all their fields and their number in
// the control facility, as script engines read it; a call that is both a
// property get and a method (DISPATCH_PROPERTYGET | DISPATCH_METHOD) is tried
// as the one first, then as the other when the object does not support that.
IDispatch* comDispatchOf(const ObjectRef& object);

// Runs after every call that COM makes into one of comDispatchOf's objects and
// that returns, so that a host can follow what a script does; empty for none.
void observeComCalls(std::function<void()> observer);

// A copy for the caller to clear with VariantClear: objects as our IDispatch,
// pictures as their IPictureDisp, Missing as VT_ERROR DISP_E_PARAMNOTFOUND.
tagVARIANT toVariant(const Variant& value);

// Reads through VT_BYREF. An IDispatch (or IUnknown with one) that is an OLE
// picture becomes a Picture. Types without a Variant of their own take the
// nearest: VT_I1, VT_UI2 and VT_INT a Long; VT_UI4, VT_UINT, VT_I8, VT_UI8,
// VT_CY, VT_DATE and VT_DECIMAL a Double. Anything else raises 13.
Variant fromVariant(const tagVARIANT& value);

// Stores value where target says: through the reference of a VT_BYREF target,
// converted to the referenced type as the Variant's own conversions do (13 or
// 6 when it does not fit), else into target itself, replacing what was there.
void storeVariant(const Variant& value, tagVARIANT& target);

// The arguments an IDispatch::Invoke got, read as fromVariant reads them, in
// declaration order (a put's new value, COM's first, comes last). Refused as
// OLE's dispatch refuses them: E_INVALIDARG for no DISPPARAMS, no arguments for
// a count, or named arguments without their DISPIDs or more than the
// arguments; DISP_E_NONAMEDARGS for any named argument but a put's new value;
// a value that cannot be read answers its coercion's result with
// argumentError (where given) its index in rgvarg.
ComResult readInvokeArguments(const tagDISPPARAMS* params, bool put, std::vector<Variant>& args,
                                          unsigned* argumentError) noexcept;

}  // namespace pixmura::platform
