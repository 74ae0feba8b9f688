// The library's public description of itself, read from the interface table.
#include "pixmura/control/library.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "control/type_library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "store/mask_file_name.hpp"

namespace pixmura {

std::string_view progId() { return typelib::progId(); }

// The address of a function inside this library lets dladdr name the file it was loaded from. That
// name can be relative, so it is completed against the current directory at the time of the call.
std::string libraryFile() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 || !info.dli_fname)
    throw std::runtime_error("the library cannot name its own file");
  return std::filesystem::absolute(info.dli_fname).string();
}

// Any dialect other than Widl is printed as Midl.
std::string printIdl(IdlDialect dialect) {
  return typelib::printIdl(dialect == IdlDialect::Widl ? typelib::IdlDialect::Widl
                                                       : typelib::IdlDialect::Midl);
}

// An id that no event carries gives an empty string, not an error.
std::string eventName(platform::DispId id) {
  for (const auto& member : typelib::eventInterface().members)
    if (member.dispId == id) return std::string(member.name);
  return {};
}

std::string MaskFileNameFor(std::string_view spriteFilename) {
  return store::MaskFileNameFor(spriteFilename);
}

}  // namespace pixmura
