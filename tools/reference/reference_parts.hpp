#pragma once
// The generated parts of the control's reference page, written from the
// interface table and the runtime's error texts:
//   type-library                 the library and its types, with their identifiers
//   members                      every member with its kind, DISPID and help context
//   member NAME                  one member's declaration, DISPID, help string, parameters
//   event Progress               the same for the event
//   enumeration OrderConstants   its values
//   platform-errors              the runtime's numbers and texts the control passes on
//   picture-formats              what each build reads of each picture format
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmura::tools {

// Every part the page must have.
std::vector<std::string> referencePartNames();
// The part's text, each line ending in a line break; nullopt for an unknown name.
std::optional<std::string> referencePart(std::string_view name);

}  // namespace pixmura::tools
