#pragma once
// Errors across the COM interfaces of the control and its container, beside the
// automation boundary's numbers and HRESULTs (error_results.hpp): an
// AutomationError leaves a member as the thread's error object (IErrorInfo)
// plus its HRESULT, and a failed COM call comes back as the error it stands for.
// Windows only.
#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/com/com_types.hpp"

namespace pixmura::platform {

// Sets the thread's error object from error, for interface iid, and returns
// exceptionResultOf its number. A missing source is the platform's default source.
ComResult setErrorObject(const AutomationError& error, const _GUID& iid) noexcept;
// What setErrorObject gives for the exception being handled; E_OUTOFMEMORY for
// memory, E_UNEXPECTED for anything that is no AutomationError.
ComResult reportCurrentException(const _GUID& iid) noexcept;

// Runs step, answering what it raises with reportCurrentException.
template <typename Step>
ComResult guardedCall(const _GUID& iid, Step&& step) noexcept {
  try {
    step();
    return 0;  // S_OK
  } catch (...) {
    return reportCurrentException(iid);
  }
}

// Raises the error a failed COM call returned, with the fields of the thread's
// error object when the callee left one.
[[noreturn]] void raiseComError(ComResult result);
// Raises raiseComError's error for a failed result.
inline void checkComResult(ComResult result) {
  if (result < 0) raiseComError(result);
}

// The object's interface iid; raises E_NOINTERFACE's error when it has none.
template <typename Interface, typename Object>
ComRef<Interface> requiredInterface(Object& object, const _GUID& iid) {
  ComRef<Interface> found = ComRef<Object>::share(&object).template query<Interface>(iid);
  if (!found) raiseComError(static_cast<ComResult>(0x80004002L));  // E_NOINTERFACE
  return found;
}

}  // namespace pixmura::platform
