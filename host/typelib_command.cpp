// The command that prints the library's interface description.
#include <iostream>

#include "host/commands.hpp"
#include "pixmura/control/library.hpp"

namespace pixmura::host {

int runTypelib(TypelibForm form) {
  switch (form) {
    case TypelibForm::Listing:
      std::cout << interfaceListing();
      break;
    case TypelibForm::Midl:
      std::cout << printIdl(IdlDialect::Midl);
      break;
    case TypelibForm::Widl:
      std::cout << printIdl(IdlDialect::Widl);
      break;
  }
  return 0;
}

}  // namespace pixmura::host
