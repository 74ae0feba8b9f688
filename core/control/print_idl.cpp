// Prints the control's interface description as IDL: `print_idl [--widl]`.
#include <cstdio>
#include <cstring>

#include "core/control/type_library.hpp"

int main(int argc, char** argv) {
  using pixmura::typelib::IdlDialect;
  const bool widl = argc > 1 && std::strcmp(argv[1], "--widl") == 0;
  const auto idl = pixmura::typelib::printIdl(widl ? IdlDialect::Widl : IdlDialect::Midl);
  std::fwrite(idl.data(), 1, idl.size(), stdout);
  return std::ferror(stdout) ? 1 : 0;
}
