#pragma once
// Text at the COM boundary: UTF-16 and BSTRs outside, UTF-8 inside.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace pixmura::host::windows {

std::wstring wideOf(std::string_view text);
std::string utf8Of(std::wstring_view text);
// Null counts as empty, as OLE takes it.
std::string utf8OfBstr(BSTR text);
// A new BSTR for the caller to free; std::bad_alloc when none is left.
BSTR bstrOf(std::string_view text);

}  // namespace pixmura::host::windows
