/*
 * Builds the class's registry entries as plain data from the type library description and the
 * library's path; the registry itself is not touched here. The same list serves both directions,
 * since keysOf reduces it to the keys that have to be removed.
 */
#include "control/registration_entries.hpp"

#include "control/type_library.hpp"

namespace pixmura {

namespace {
// The toolbox image a host shows for the control: bitmap resource 30000.
constexpr std::string_view kToolboxBitmap = ", 30000";
}  // namespace

std::string bracedGuid(std::string_view guid) { return "{" + std::string(guid) + "}"; }

std::string classKey() { return "CLSID\\" + bracedGuid(typelib::controlClass().guid); }

std::string typeLibraryVersion() {
  const auto& lib = typelib::pixmuraTypeLibrary();
  // Both numbers are written in decimal: major 1 and minor 0 give 1.0.
  return std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
}

std::vector<platform::RegistryEntry> classEntries(const std::string& libraryFile) {
  const std::string clsid = classKey();
  const std::string progId(typelib::progId());
  const std::string className(typelib::controlClass().name);
  // The class key and the ProgID key refer to each other, so a host can start from either the
  // class id or the readable name.
  return {
      {clsid, className},
      {clsid + "\\InprocServer32", libraryFile},
      {clsid + "\\ProgID", progId},
      {clsid + "\\Control", ""},
      {clsid + "\\TypeLib", bracedGuid(typelib::pixmuraTypeLibrary().guid)},
      {clsid + "\\Version", typeLibraryVersion()},
      {clsid + "\\ToolboxBitmap32", libraryFile + std::string(kToolboxBitmap)},
      {progId, className},
      {progId + "\\CLSID", bracedGuid(typelib::controlClass().guid)},
  };
}

// Takes the list by value and moves the key strings out, so a caller that still needs its entries
// passes a copy. The keys keep the order of the entries.
std::vector<std::string> keysOf(std::vector<platform::RegistryEntry> entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (auto& entry : entries) keys.push_back(std::move(entry.key));
  return keys;
}

}  // namespace pixmura
