#pragma once
// UTF-8 inside, UTF-16 at the Windows boundary.
#include <string>
#include <string_view>

#include "platform/com/com_types.hpp"

namespace pixmura::platform {

std::wstring wideOf(std::string_view text);
std::string utf8Of(std::wstring_view text);

// A BSTR holds its length, so embedded NULs survive both ways; a null BSTR is
// the empty string.
std::string utf8OfBstr(ComString text);

// A new BSTR the caller frees; raises 7 "Out of memory" when OLE has none.
ComString newBstr(std::string_view text);

}  // namespace pixmura::platform
