#pragma once
// Strings read as numbers, the same for every backend's values: the number
// text of number_text.hpp, and the words "True" and "False" (any case, blanks
// around) for the Boolean numbers -1 and 0. Raise 13 "Type mismatch" for text
// that is no number and 6 "Overflow" for a number out of the type's range.
#include <string_view>

namespace pixmura::platform {

double doubleOfString(std::string_view text);
float singleOfString(std::string_view text);
bool booleanOfString(std::string_view text);

}  // namespace pixmura::platform
