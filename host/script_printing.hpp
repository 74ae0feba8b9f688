#pragma once
#include "host/script_session.hpp"

namespace pixmura::host {

// An uncaught script error on stderr: the automation error's fields, or the Lua
// message, then where it happened.
void printScriptFailure(const ScriptFailure& failure);

}  // namespace pixmura::host
