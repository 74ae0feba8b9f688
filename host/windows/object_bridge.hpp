#pragma once
// The model's late-bound objects as COM objects, and COM objects as the model's.
// A model object handed to COM keeps one COM object while that lives, so COM's
// identity follows the model's; an object that came from COM goes back as
// itself, so a script calls the control directly.
#include <windows.h>
#include <oaidl.h>

#include <functional>

#include "pixmura/platform/automation/dispatch.hpp"

namespace pixmura::host::windows {

// A new reference for the caller; null for Nothing. Its IDispatch answers the
// model object's names; a call that is both a property get and a method is
// tried as the get first, then as the method. Errors leave with all their fields.
IDispatch* comObjectOf(const platform::ObjectRef& object);
// A COM object of its own for one event connection: the sink's IDispatch,
// answering as the event interface too. A new reference for the caller.
IDispatch* eventSinkOf(const platform::ObjectRef& sink, const IID& events);
// Runs after every call COM makes into a model object, so a window can follow
// what a script draws; empty for none.
void observeCalls(std::function<void()> observer);

// The model object behind a COM object of comObjectOf, else a Dispatch that
// calls the COM object: arguments by reference (VT_BYREF | VT_VARIANT) so the
// callee's changes come back, except Missing and a property's new value.
platform::ObjectRef modelObjectOf(IDispatch* object);
// The COM object a Dispatch of modelObjectOf calls, else null; no new reference.
IDispatch* comObjectBehind(const platform::ObjectRef& object);

}  // namespace pixmura::host::windows
