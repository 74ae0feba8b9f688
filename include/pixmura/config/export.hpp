#pragma once
// Marks the library's public API. On POSIX the shared library is built with
// hidden visibility, so only what carries this mark leaves it. The Windows DLL
// exports nothing but its four registration and class exports (its .def file):
// hosts reach the control through COM there.
#if defined(_WIN32)
#define PIXMURA_API
#define PIXMURA_LOCAL
#else
#define PIXMURA_API __attribute__((visibility("default")))
// A member of an exported class that only the library itself calls: kept out
// of the library's interface.
#define PIXMURA_LOCAL __attribute__((visibility("hidden")))
#endif
