// Writes the library's build files from the control's own tables: the type
// library, the C++ header of its automation interface and the toolbox bitmap.
// The cross build runs it under Wine:
//   pixmura_typelib_writer TYPELIB HEADER BITMAP
#include <objbase.h>

#include <cstdio>
#include <exception>
#include <string>

#include "core/control/type_library.hpp"
#include "tools/typelib/com_failure.hpp"
#include "tools/typelib/interface_header.hpp"
#include "tools/typelib/output_files.hpp"
#include "tools/typelib/toolbox_bitmap.hpp"
#include "tools/typelib/typelib_writer.hpp"

namespace {

using namespace pixmura;

// Each file is written beside its target first and kept only when it changed.
void writeFiles(const std::string& typeLibrary, const std::string& header,
                const std::string& bitmap) {
  const auto& library = typelib::pixmuraTypeLibrary();
  tools::writeTypeLibrary(library, tools::wide(typeLibrary + ".new"));
  tools::keepIfChanged(typeLibrary + ".new", typeLibrary);
  tools::writeIfChanged(header, tools::interfaceHeader(library));
  tools::writeToolboxBitmap(bitmap + ".new");
  tools::keepIfChanged(bitmap + ".new", bitmap);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pixmura_typelib_writer TYPELIB HEADER BITMAP\n");
    return 2;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fprintf(stderr, "pixmura_typelib_writer: COM does not start\n");
    return 1;
  }
  int status = 0;
  try {
    writeFiles(argv[1], argv[2], argv[3]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "pixmura_typelib_writer: %s\n", failure.what());
    status = 1;
  }
  CoUninitialize();
  return status;
}
