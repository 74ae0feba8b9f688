#pragma once
// The runtime's own errors, with their usual numbers and texts. Their source is
// the platform's default source: the library's project name, fixed when it is
// built (App::ProjectName gives the same).
#include <cstdint>
#include <string_view>

#include "pixmura/config/export.hpp"

namespace pixmura::platform {

enum class RuntimeError : std::int32_t {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  DivisionByZero = 11,
  TypeMismatch = 13,
  InternalError = 51,
  FileNotFound = 53,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
  ObjectVariableNotSet = 91,
  InvalidUseOfNull = 94,
  InvalidFileFormat = 321,
  ControlArrayElementMissing = 340,
  ObjectAlreadyLoaded = 360,
  CantUnloadDesignTimeControl = 362,
  CantCreateObject = 429,
  ObjectDoesntSupport = 438,
  AutomationErrorInObject = 440,
  ArgumentNotOptional = 449,
  WrongNumberOfArguments = 450,
  InvalidPicture = 481,
};

// "Overflow", "Type mismatch", ...; "Application-defined or object-defined error"
// for a number the runtime does not know.
PIXMURA_API std::string_view runtimeErrorText(std::int32_t number);
PIXMURA_API std::string_view defaultErrorSource();

[[noreturn]] PIXMURA_API void raiseRuntimeError(RuntimeError error);
// For texts that name the item, e.g. "Control array element '5' doesn't exist".
[[noreturn]] PIXMURA_API void raiseRuntimeError(RuntimeError error, std::string_view description);

}  // namespace pixmura::platform
