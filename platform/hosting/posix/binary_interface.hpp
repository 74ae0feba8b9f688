#pragma once
// The binary contract between a portable library's class factory and the process
// that calls it: ClassFactory and the public C++ types it hands out, laid out as
// the public headers say. A library built from other headers would be called
// across two layouts, so its identifier is made from those headers when the build
// is configured, and DllGetClassObject answers NoInterface for any other.
#include "pixmura/platform/hosting/guid.hpp"

namespace pixmura::platform {

const Guid& binaryInterfaceId();

}  // namespace pixmura::platform
