// The command that prints the library's interface description.
#include <iostream>

#include "host/commands.hpp"
#include "pixmura/control/library.hpp"

namespace pixmura::host {

int runTypelib(bool idl) {
  std::cout << (idl ? printIdl(IdlDialect::Midl) : interfaceListing());
  return 0;
}

}  // namespace pixmura::host
