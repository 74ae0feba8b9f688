#pragma once
// Errors across the COM interfaces of the control and its container, beside the
// automation backend's numbers and HRESULTs (error_results.hpp): an
// AutomationError leaves a member as the thread's error object (IErrorInfo)
// plus its HRESULT, and a failed COM call comes back as the error it stands for.
#include <oaidl.h>

#include <cstdint>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::platform {

// The HRESULT of an error that travels with its fields (an error object, an
// EXCEPINFO): its number in the control facility, where clients read it. VBScript
// shows any other scode as it is, so even the runtime's numbers that OLE has
// results of its own for (6 DISP_E_OVERFLOW, 449 DISP_E_PARAMNOTOPTIONAL, ...)
// go this way. A number that is an HRESULT already stays.
HRESULT exceptionResultOf(std::int32_t number) noexcept;
// For an IDispatch::Invoke that answers itself: fills exception (when given)
// with error's fields and returns DISP_E_EXCEPTION.
HRESULT reportException(const AutomationError& error, EXCEPINFO* exception) noexcept;

// Sets the thread's error object from error, for interface iid, and returns
// exceptionResultOf its number. A missing source is the platform's default source.
HRESULT setErrorObject(const AutomationError& error, const IID& iid) noexcept;
// What setErrorObject gives for the exception being handled; E_OUTOFMEMORY for
// memory, E_UNEXPECTED for anything that is no AutomationError.
HRESULT reportCurrentException(const IID& iid) noexcept;

// Runs step, answering what it raises with reportCurrentException.
template <typename Step>
HRESULT guardedCall(const IID& iid, Step&& step) noexcept {
  try {
    step();
    return S_OK;
  } catch (...) {
    return reportCurrentException(iid);
  }
}

// Raises the error a failed COM call returned, with the fields of the thread's
// error object when the callee left one.
[[noreturn]] void raiseComError(HRESULT result);

}  // namespace pixmura::platform
