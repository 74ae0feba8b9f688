#pragma once
// OLE's registration of a type library: its TypeLib key, and the Interface keys
// of the interfaces it describes, which OLE's own marshaler then serves.
#include <string>

namespace pixmura::platform {

// Registers the type library that file carries (resource 1 of a library), with
// the file's folder as the folder of its help file. A failure raises 70
// "Permission denied" or 75 "Path/File access error" naming the file.
void registerTypeLibrary(const std::string& file);
// Removes what registerTypeLibrary wrote for the type library in file; raises
// as registerTypeLibrary does.
void unregisterTypeLibrary(const std::string& file);

}  // namespace pixmura::platform
