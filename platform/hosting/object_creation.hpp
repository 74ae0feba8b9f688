#pragma once
// Creating a registered control as a host does: the ProgID or class id is looked
// up in the platform's registry, the library it names is loaded and asked for its
// class factory, and the factory creates the instance. The library stays loaded.
#include <memory>
#include <string>
#include <string_view>

#include "platform/hosting/hosted_control.hpp"

namespace pixmura::platform {

// progIdOrClsid: "PixmuraControl.Pixmura" or "{E59ED12D-...}". Raises 429 "ActiveX
// component can't create object" when the name is not registered, the library
// cannot be loaded or has no factory for the class, or the factory fails; a
// registry that cannot be read raises its own error (70, 75, 76 or 321).
std::shared_ptr<HostedControl> createObject(std::string_view progIdOrClsid);

#if !defined(_WIN32)
// The same without the registry, from a library the host names itself: its file
// and the class id ("{E59ED12D-...}") of the class to create. Raises 429 as above.
// On Windows COM loads libraries from the registry only.
std::shared_ptr<HostedControl> createObjectFromLibrary(const std::string& libraryFile,
                                                                   std::string_view classId);
// True when the file is a library of the class built from other public headers
// than this one: its objects cannot be used here, and creating one raises 429.
bool isOtherBuild(const std::string& libraryFile, std::string_view classId);
#endif

}  // namespace pixmura::platform
