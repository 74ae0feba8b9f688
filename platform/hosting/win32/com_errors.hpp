#pragma once
// Errors across COM: an AutomationError leaves as the thread's error object
// (IErrorInfo) plus an HRESULT, and a failed COM call comes back as one.
#include <oaidl.h>

#include <cstdint>
#include <new>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::platform {

// Numbers 1..65535 travel in the control facility (0x800A0000 + n), the
// runtime's own numbers as well, so a client shows the same number; a number
// that already is an HRESULT stays as it is.
HRESULT hresultOfError(std::int32_t number) noexcept;
// The error number an HRESULT stands for: the inverse of hresultOfError.
std::int32_t errorNumberOf(HRESULT result) noexcept;

// Sets the thread's error object from error, for interface iid, and returns the
// error's HRESULT. A missing source is the platform's default source.
HRESULT reportError(const AutomationError& error, const IID& iid) noexcept;
// For an IDispatch::Invoke that answers itself: reports error as reportError
// does, fills exception (when given) with it and returns DISP_E_EXCEPTION.
HRESULT reportException(const AutomationError& error, const IID& iid, EXCEPINFO* exception) noexcept;
// What reportError gives for the exception being handled; E_OUTOFMEMORY for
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

// Raises the error a failed COM call returned, with the text of the thread's
// error object when it has one, else the runtime's text for its number.
[[noreturn]] void raiseComError(HRESULT result);

}  // namespace pixmura::platform
