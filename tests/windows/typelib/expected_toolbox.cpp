// Writes the control's toolbox picture as the portable build draws it, for the
// Windows checks to compare the library's bitmap resource with:
//   windows_typelib_expected_toolbox FILE.bmp
#include <cstdio>
#include <exception>

#include "tools/typelib/toolbox_bitmap.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: windows_typelib_expected_toolbox FILE.bmp\n");
    return 2;
  }
  try {
    pixmura::tools::writeToolboxBitmap(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "windows_typelib_expected_toolbox: %s\n", failure.what());
    return 1;
  }
  return 0;
}
