/*
 * Gives error numbers their English texts and throws them as AutomationError. The one-argument
 * raiseRuntimeError looks up the standard text and passes it to the two-argument one, where the
 * throw happens, so errors raised either way carry the same source, the one defaultErrorSource
 * returns. The lookup doesn't fail: a number without a text of its own gets a general sentence.
 */
#include "pixmura/platform/automation/runtime_errors.hpp"

#include <string>

#include "pixmura/platform/automation/automation_error.hpp"

namespace pixmura::platform {

std::string_view runtimeErrorText(std::int32_t number) {
  // The cast takes numbers that match no enumerator too; they pass through the switch to the
  // return below it. Without a default label, a compiler that checks enum switches can point out a
  // new enumerator that has no text yet.
  switch (static_cast<RuntimeError>(number)) {
    case RuntimeError::InvalidProcedureCall: return "Invalid procedure call or argument";
    case RuntimeError::Overflow: return "Overflow";
    case RuntimeError::OutOfMemory: return "Out of memory";
    case RuntimeError::DivisionByZero: return "Division by zero";
    case RuntimeError::TypeMismatch: return "Type mismatch";
    case RuntimeError::InternalError: return "Internal error";
    case RuntimeError::FileNotFound: return "File not found";
    case RuntimeError::PermissionDenied: return "Permission denied";
    case RuntimeError::PathFileAccessError: return "Path/File access error";
    case RuntimeError::PathNotFound: return "Path not found";
    case RuntimeError::InvalidFileFormat: return "Invalid file format";
    case RuntimeError::ObjectVariableNotSet:
      return "Object variable or With block variable not set";
    case RuntimeError::InvalidUseOfNull: return "Invalid use of Null";
    case RuntimeError::ControlArrayElementMissing: return "Control array element doesn't exist";
    case RuntimeError::ObjectAlreadyLoaded: return "Object already loaded";
    case RuntimeError::CantUnloadDesignTimeControl:
      return "Can't unload controls created at design time";
    case RuntimeError::CantCreateObject: return "ActiveX component can't create object";
    case RuntimeError::AutomationErrorInObject: return "Automation error";
    case RuntimeError::ObjectDoesntSupport: return "Object doesn't support this property or method";
    case RuntimeError::ArgumentNotOptional: return "Argument not optional";
    case RuntimeError::WrongNumberOfArguments:
      return "Wrong number of arguments or invalid property assignment";
    case RuntimeError::InvalidPicture: return "Invalid picture";
  }
  return "Application-defined or object-defined error";
}

std::string_view defaultErrorSource() { return PIXMURA_PROJECT_NAME; }

void raiseRuntimeError(RuntimeError error) {
  raiseRuntimeError(error, runtimeErrorText(static_cast<std::int32_t>(error)));
}

// Both views are copied into strings owned by the exception, so the description needs to live only
// until this call throws.
void raiseRuntimeError(RuntimeError error, std::string_view description) {
  throw AutomationError(static_cast<std::int32_t>(error), std::string(defaultErrorSource()),
                        std::string(description));
}

}  // namespace pixmura::platform
