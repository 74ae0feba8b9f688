#pragma once
// The control's IDispatch::Invoke as a C++ client calls it: arguments by value
// untouched, variables by reference unchanged but TransperentRGB, refused
// arguments named, malformed DISPPARAMS refused. The control has a drawing
// target; FOLDER holds red_first.bmp.
#include <oaidl.h>

#include <string>

#include "checks.hpp"

namespace client {

void invokeArguments(Checks& checks, IDispatch& control, const std::wstring& folder);

}  // namespace client
