#pragma once
// The registry entries of the control's class that every backend registers: the
// class with its server, ProgID, type library, version and toolbox image, and
// the ProgID naming the class. Each backend adds what its registry needs besides.
#include <string>
#include <vector>

#include "platform/hosting/registration.hpp"

namespace pixmura {

// "{...}", as the registry writes identifiers.
std::string bracedGuid(std::string_view guid);
// "CLSID\{...}"
std::string classKey();
// "28.0"
std::string typeLibraryVersion();

// For the library file at libraryFile.
std::vector<platform::RegistryEntry> classEntries(const std::string& libraryFile);

std::vector<std::string> keysOf(std::vector<platform::RegistryEntry> entries);

// A named string value of the Windows registry's classes; the key's default
// value when name is empty.
struct ClassValue {
  std::string key;
  std::string name;
  std::string data;
};

// The OLEMISC flags of the control: recompose on resize, can't link inside,
// inside-out, activate when visible, set client site first.
inline constexpr unsigned kOleMiscStatus = 0x1 | 0x10 | 0x80 | 0x100 | 0x20000;

// What self-registration writes of the class on Windows: the entries above with
// the server's threading model and the control's OLE status.
std::vector<ClassValue> windowsClassValues(const std::string& libraryFile);

// The keys OLE writes when it registers the type library in libraryFile (its
// TypeLib key, for a 32- or 64-bit library, and the Interface keys of the
// interfaces it describes), for installers that write them as rows of their own.
std::vector<ClassValue> typeLibraryValues(const std::string& libraryFile, const std::string& helpFolder,
                                          bool win64);

}  // namespace pixmura
