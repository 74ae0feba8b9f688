#pragma once
// Runtime error numbers and the HRESULTs automation clients know them by, both
// ways: an error our objects raise leaves COM as an HRESULT with exception
// information, and a failed COM call comes back as the AutomationError whose
// number VBScript would show in Err.Number. Windows only.
#include <cstdint>

#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/com/com_types.hpp"

namespace pixmura::platform {

// The dispatch errors OLE raises itself keep their own results (6 DISP_E_OVERFLOW,
// 13 DISP_E_TYPEMISMATCH, 7 E_OUTOFMEMORY, 438, 449, ...); every other number of
// 1 to 65535 (the runtime's, the control's 1001 to 1004) lies in the control
// facility; a negative number is an HRESULT already and stays.
ComResult resultOfErrorNumber(std::int32_t number);
// The reverse: the control facility gives its low 16 bits, the results of OLE,
// the registry and files with a runtime number give that number, and any other
// HRESULT stays itself.
std::int32_t errorNumberOfResult(ComResult result);

// The HRESULT of an error that travels with its fields (an error object, an
// EXCEPINFO): its number in the control facility, where clients read it. VBScript
// shows any other scode as it is, so even the runtime's numbers that OLE has
// results of its own for (6 DISP_E_OVERFLOW, 449 DISP_E_PARAMNOTOPTIONAL, ...)
// go this way. A number that is an HRESULT already stays.
ComResult exceptionResultOf(std::int32_t number) noexcept;

// The error of a call that failed with result, with the fields of exception
// when result is DISP_E_EXCEPTION; frees the EXCEPINFO's strings either way.
AutomationError errorOfCall(ComResult result, tagEXCEPINFO& exception);
// Frees the strings of an EXCEPINFO nobody reads.
void clearException(tagEXCEPINFO& exception) noexcept;

// A call that failed without exception information, raised as the runtime's
// error of that number (source: the platform's default).
[[noreturn]] void raiseFailedResult(ComResult result);
// Raises raiseFailedResult's error when result is a failure.
void checkResult(ComResult result);
// A call that failed with DISP_E_EXCEPTION; frees the EXCEPINFO's strings.
[[noreturn]] void raiseException(tagEXCEPINFO& exception);

// What an IDispatch::Invoke returns for the error, filling exception (when the
// caller gave one) with all its fields.
ComResult reportError(const AutomationError& error, tagEXCEPINFO* exception) noexcept;
// The same, with the EXCEPINFO's scode exceptionResultOf the number, for an
// IDispatch::Invoke that script engines call.
ComResult reportException(const AutomationError& error, tagEXCEPINFO* exception) noexcept;

}  // namespace pixmura::platform
