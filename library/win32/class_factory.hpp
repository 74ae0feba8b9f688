#pragma once
// The class factory of Pixmura. It lives as long as the library; a reference to
// it, like a lock, keeps the library loaded.
#include <unknwn.h>

namespace pixmura::win32 {

IClassFactory& pixmuraClassFactory();

}  // namespace pixmura::win32
