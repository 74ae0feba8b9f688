#pragma once
// The control's interface as the JavaScript API and its type declarations read
// it: members with their kinds, parameters and help strings, the events and the
// enumeration, all from the one interface table.
#include <string>

namespace pixmura::web {

std::string interfaceJson();

}  // namespace pixmura::web
