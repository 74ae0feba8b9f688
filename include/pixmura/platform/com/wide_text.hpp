#pragma once
// UTF-8 inside, UTF-16 at the Windows boundary.
#include <string>
#include <string_view>

#include "pixmura/config/export.hpp"
#include "pixmura/platform/com/com_types.hpp"

namespace pixmura::platform {

PIXMURA_API std::wstring wideOf(std::string_view text);
PIXMURA_API std::string utf8Of(std::wstring_view text);

// A BSTR holds its length, so embedded NULs survive both ways; a null BSTR is
// the empty string.
PIXMURA_API std::string utf8OfBstr(ComString text);

// A new BSTR the caller frees; raises 7 "Out of memory" when OLE has none.
PIXMURA_API ComString newBstr(std::string_view text);

}  // namespace pixmura::platform
