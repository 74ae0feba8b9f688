#pragma once
// Automation values in Lua: numbers, strings and booleans as themselves, nil for
// an empty or missing value, objects and pictures as userdata holding a
// reference, errors as tables with the automation error's fields.
#include <optional>
#include <string>
#include <vector>

#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/variant.hpp"

struct lua_State;

namespace pixmura::host::lua {

// The metatables' names; the object metatable's members belong to the interpreter.
inline constexpr const char* kObjectType = "pixmura.Object";
inline constexpr const char* kPictureType = "pixmura.Picture";
inline constexpr const char* kErrorType = "pixmura.Error";

void pushObject(lua_State* L, platform::ObjectRef ref);
void pushPicture(lua_State* L, platform::PictureRef ref);
// The reference a userdata holds; null for any other value.
platform::ObjectRef* objectBoxAt(lua_State* L, int index);
platform::PictureRef* pictureBoxAt(lua_State* L, int index);
// Lets go of the reference of an object or picture userdata: its finaliser, which
// may run more than once.
void releaseBox(lua_State* L, int index);

// Raises 13 "Type mismatch" for a value that has no automation counterpart.
platform::Variant toVariant(lua_State* L, int index);
void pushVariant(lua_State* L, const platform::Variant& value);
// The values from `first` to the top of the stack; one without an automation
// counterpart raises 13 as an ArgumentError (without a name).
std::vector<platform::Variant> argumentsFrom(lua_State* L, int first);

std::string stringAt(lua_State* L, int index);
// A string or a number as text; 13 "Type mismatch" for anything else.
std::string stringArgument(lua_State* L, int index);

// The error's fields are those of the automation error; what the host knows it is
// about (subjectOf) stays beside them, out of the script's sight.
void pushErrorObject(lua_State* L, const platform::AutomationError& error);
// What an error value says, read under protection: a script's metamethods may
// run and raise while its fields are read, and a value whose reading raises
// reads as its type's name. The error is set for a table with a whole Number (as
// the bindings raise it or as a script builds one itself); the text is
// "1001: Sprite Nr. 7 doesn't exist!" (with its subject, if any), a Lua message
// as it is, or the value's type; the subject is what an error object the
// bindings raised is about.
struct ErrorReading {
  std::optional<platform::AutomationError> error;
  std::string text;
  std::string subject;
};
ErrorReading readError(lua_State* L, int index);

// Pushes a copy of text under protection: a Lua failure (out of memory) is
// returned as a status, with its error value pushed instead, to be raised once
// the caller's C++ objects are gone.
int pushTextProtected(lua_State* L, const std::string& text);

// __tostring of the error objects.
int errorToString(lua_State* L);

}  // namespace pixmura::host::lua
