#pragma once
// Errors across COM as an automation client sees them. A numbered error leaves
// as DISP_E_EXCEPTION with its fields in EXCEPINFO and the HRESULT of the
// control facility, from which VBScript's Err.Number is the number itself; a
// failed call comes back as the AutomationError the EXCEPINFO or HRESULT stands for.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <exception>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::host::windows {

// MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number) for 1 to 65535; a
// negative number is an HRESULT already.
HRESULT resultOfNumber(std::int32_t number);
// The number VBScript shows for a failed HRESULT: the code of the control
// facility, the runtime's number for OLE's dispatch failures, else the HRESULT.
std::int32_t numberOfResult(HRESULT result);

// The failure in flight (an AutomationError, no memory, any other exception) in
// info, which may be null; returns DISP_E_EXCEPTION.
HRESULT reportFailure(std::exception_ptr failure, EXCEPINFO* info) noexcept;

// The error a call's EXCEPINFO describes; frees its strings.
platform::AutomationError errorOfException(EXCEPINFO& info);
// Frees the strings of an EXCEPINFO that is not needed.
void clearException(EXCEPINFO& info);
// The error of a call that failed with result; DISP_E_EXCEPTION reads info.
// Frees info's strings either way.
platform::AutomationError errorOfCall(HRESULT result, EXCEPINFO& info);
// Raises errorOfCall when result failed.
void checkCall(HRESULT result, EXCEPINFO& info);
// Raises the runtime's error for a failed HRESULT that has no EXCEPINFO.
void checkResult(HRESULT result);
// Raises the error of a failed call of an object that reports its errors as
// error objects (IErrorInfo), else checkResult's.
void checkObjectCall(HRESULT result);

}  // namespace pixmura::host::windows
