#pragma once
// What the checks are run on, from the command line after GoogleTest's own
// options:
//   --typelib=FILE   a type library: the .tlb file, or the library that holds it
//   --dll=FILE       the control library, for its resources and exports
//   --toolbox=FILE   the toolbox picture as the portable build draws it (BMP)
//   --file-version=A.B.C.D   the version the library's version block must carry
//   --compiled=FILE  the same interface description compiled by widl
#include <string>

namespace pixmura::checks {

struct CheckOptions {
  std::wstring typeLibrary;
  std::wstring library;
  std::wstring toolbox;
  std::string fileVersion;
  std::wstring compiled;
};

const CheckOptions& checkOptions();
// False, with a message, for an option it does not know or a missing --typelib.
bool readCheckOptions(int argc, char** argv);

}  // namespace pixmura::checks
