/*
 * Works out the registry keys and values that describe the control, as plain lists; nothing here
 * writes to the registry. windowsClassValues extends the entries of classEntries, while
 * typeLibraryValues covers the type library and its interfaces. GUIDs, names and versions all come
 * from the interface table, so the lists agree with one another. An empty value name stands for a
 * key's default value.
 */
#include "core/control/registration_entries.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/control/type_library.hpp"

namespace pixmura {

namespace {
// The toolbox image a host shows for the control: bitmap resource 30000.
constexpr std::string_view kToolboxBitmap = ", 30000";
// OLE's marshalers: of dual interfaces (PSOAInterface), of dispinterfaces (PSDispatch).
constexpr std::string_view kDualProxy = "{00020424-0000-0000-C000-000000000046}";
constexpr std::string_view kDispatchProxy = "{00020420-0000-0000-C000-000000000046}";
// OLE records that the library was registered from a file (LIBFLAG_FHASDISKIMAGE).
constexpr unsigned kLibraryHasDiskImage = 0x8;

std::string hexadecimal(unsigned value) {
  char text[16];
  // Lower case, without prefix or padding: 28 gives "1c" and 1033 gives "409".
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}

// As OLE names a type library's version in its keys: hexadecimal ("1c.0").
std::string hexadecimalVersion() {
  const auto& library = typelib::pixmuraTypeLibrary();
  return hexadecimal(static_cast<unsigned>(library.majorVersion)) + "." +
         hexadecimal(static_cast<unsigned>(library.minorVersion));
}

// The Version value has to be spelled exactly like the version key made in typeLibraryValues,
// since OLE uses it to get from the interface to its library. Both therefore call
// hexadecimalVersion.
std::vector<ClassValue> interfaceValues(const typelib::TypeDescription& type) {
  const std::string key = "Interface\\" + bracedGuid(type.guid);
  const std::string proxy(type.kind == typelib::TypeKind::DispInterface ? kDispatchProxy : kDualProxy);
  return {
      {key, {}, std::string(type.name)},
      {key + "\\ProxyStubClsid", {}, proxy},
      {key + "\\ProxyStubClsid32", {}, proxy},
      {key + "\\TypeLib", {}, bracedGuid(typelib::pixmuraTypeLibrary().guid)},
      {key + "\\TypeLib", "Version", hexadecimalVersion()},
  };
}
}  // namespace

std::string bracedGuid(std::string_view guid) { return "{" + std::string(guid) + "}"; }

// The key has no registry root in front; whoever writes the entries has to supply it.
std::string classKey() { return "CLSID\\" + bracedGuid(typelib::controlClass().guid); }

// Decimal, unlike the type library keys: version 28.0 is "28.0" here and "1c.0" there.
std::string typeLibraryVersion() {
  const auto& lib = typelib::pixmuraTypeLibrary();
  return std::to_string(lib.majorVersion) + "." + std::to_string(lib.minorVersion);
}

// The class and the ProgID point at each other, so a host can start from either. The Control key
// has no value, as its presence alone marks the class as a control.
std::vector<platform::RegistryEntry> classEntries(const std::string& libraryFile) {
  const std::string clsid = classKey();
  const std::string progId(typelib::progId());
  const std::string className(typelib::controlClass().name);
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

std::vector<ClassValue> windowsClassValues(const std::string& libraryFile) {
  std::vector<ClassValue> values;
  // Moving out of the entries is sound because the list is a temporary that lives until the loop
  // ends and is not used again.
  for (auto& entry : classEntries(libraryFile)) values.push_back({std::move(entry.key), {}, std::move(entry.value)});
  const std::string clsid = classKey();
  values.push_back({clsid + "\\InprocServer32", "ThreadingModel", "Apartment"});
  values.push_back({clsid + "\\MiscStatus", {}, "0"});
  // The subkey 1 is the content aspect, which gets the control's real status bits; the 0 above it
  // answers for the other aspects.
  values.push_back({clsid + "\\MiscStatus\\1", {}, std::to_string(kOleMiscStatus)});
  return values;
}

std::vector<ClassValue> typeLibraryValues(const std::string& libraryFile, const std::string& helpFolder,
                                          bool win64) {
  const auto& library = typelib::pixmuraTypeLibrary();
  // With version 28.0 the key ends in "\1c.0". The language below it is hexadecimal too, so an
  // lcid of 0 puts the file under "\0\win32" or "\0\win64".
  const std::string key = "TypeLib\\" + bracedGuid(library.guid) + "\\" + hexadecimalVersion();
  std::vector<ClassValue> values{
      {key, {}, std::string(library.helpString)},
      {key + "\\FLAGS", {}, std::to_string(library.flags | kLibraryHasDiskImage)},
      {key + "\\HELPDIR", {}, helpFolder},
      {key + "\\" + hexadecimal(library.lcid) + (win64 ? "\\win64" : "\\win32"), {}, libraryFile},
  };
  // Only these two interfaces get Interface keys; the control class and enumerations have none.
  // Each adds five values to the four above, 14 in all.
  for (const auto* type : {&typelib::defaultInterface(), &typelib::eventInterface()}) {
    auto more = interfaceValues(*type);
    std::move(more.begin(), more.end(), std::back_inserter(values));
  }
  return values;
}

// Takes the list by value so the keys can be moved out of it. Order and repeated keys stay as they
// are.
std::vector<std::string> keysOf(std::vector<platform::RegistryEntry> entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (auto& entry : entries) keys.push_back(std::move(entry.key));
  return keys;
}

}  // namespace pixmura
