#pragma once
#include <string>

namespace pixmura::host {

// The interface description as a reader wants it: each type with its members,
// DISPIDs, parameters in declaration style, help contexts and help strings.
std::string typeLibraryListing();

}  // namespace pixmura::host
