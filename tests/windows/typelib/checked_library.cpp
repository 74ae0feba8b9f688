/*
 * Loads the type library under check and fetches its types by their position in the program's own
 * type table, so both must list types in the same order.
 */
#include "tests/windows/typelib/checked_library.hpp"

#include <stdexcept>
#include <string>

#include "core/control/type_library.hpp"
#include "tests/windows/typelib/check_options.hpp"

namespace pixmura::checks {

ITypeLib& checkedLibrary() {
  // Loaded on the first call, so the options must be read before it; later calls share the same
  // library, and a load that throws is tried again.
  static const ComPtr<ITypeLib> loaded = loadTypeLibrary(checkOptions().typeLibrary);
  return *loaded.Get();
}

std::size_t tableIndexOf(std::string_view name) {
  const auto types = typelib::pixmuraTypeLibrary().types;
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i].name == name) return i;
  throw std::logic_error("the table has no type " + std::string(name));
}

ComPtr<ITypeInfo> listedType(std::size_t index) {
  ComPtr<ITypeInfo> type;
  if (FAILED(checkedLibrary().GetTypeInfo(static_cast<UINT>(index), &type)))
    throw std::runtime_error("the library has no type " + std::to_string(index));
  return type;
}

ComPtr<ITypeInfo> writtenType(std::size_t index) {
  const ComPtr<ITypeInfo> listed = listedType(index);
  // The table, not the loaded library, decides which types count as dual.
  const bool dual = typelib::pixmuraTypeLibrary().types[index].kind == typelib::TypeKind::DualInterface;
  return dual ? vtableForm(*listed.Get()) : listed;
}

}  // namespace pixmura::checks
