#pragma once
// A documentation page with generated parts, each between two marker lines:
//   <!-- generated: NAME -->
//   ...
//   <!-- end generated -->
// The lines between are the generator's; everything else is written by hand.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmura::tools {

// The text of the part with this name, or nullopt for a name the generator
// does not know.
using PartText = std::function<std::optional<std::string>(std::string_view name)>;

// The page with every generated part written anew. Raises std::runtime_error,
// naming the line, for an unknown or repeated part, a part left open, and for
// each name of `required` that the page lacks.
std::string withPartsRenewed(std::string_view page, const PartText& partText,
                             const std::vector<std::string>& required);

// 1-based number of the first line where the two texts differ; 0 when equal.
std::size_t firstDifferentLine(std::string_view a, std::string_view b);

}  // namespace pixmura::tools
