#pragma once
// Runtime error numbers and the HRESULTs automation clients know them by, both
// ways: an error our objects raise leaves COM as an HRESULT with exception
// information, and a failed COM call comes back as the AutomationError whose
// number VBScript would show in Err.Number.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::platform {

// The dispatch errors OLE raises itself keep their own results (6 DISP_E_OVERFLOW,
// 13 DISP_E_TYPEMISMATCH, 7 E_OUTOFMEMORY, 438, 449, ...); every other number of
// 1 to 65535 (the runtime's, the control's 1001 to 1004) lies in the control
// facility; a negative number is an HRESULT already and stays.
HRESULT resultOfErrorNumber(std::int32_t number);
// The reverse: the control facility gives its low 16 bits, the results of OLE,
// the registry and files with a runtime number give that number, and any other
// HRESULT stays itself.
std::int32_t errorNumberOfResult(HRESULT result);

// A call that failed without exception information, raised as the runtime's
// error of that number (source: the platform's default).
[[noreturn]] void raiseFailedResult(HRESULT result);
// A call that failed with DISP_E_EXCEPTION; frees the EXCEPINFO's strings.
[[noreturn]] void raiseException(EXCEPINFO& exception);

// What an IDispatch::Invoke returns for the error, filling exception (when the
// caller gave one) with all its fields.
HRESULT reportError(const AutomationError& error, EXCEPINFO* exception) noexcept;

}  // namespace pixmura::platform
