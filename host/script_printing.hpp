#pragma once
#include "host/model/script_failure.hpp"

namespace pixmura::host {

// An uncaught script error on stderr: the automation error's fields, or the
// script's own message, then where it happened.
void printScriptFailure(const ScriptFailure& failure);

}  // namespace pixmura::host
