#pragma once
// The platform's Guid and OLE's GUID hold the same fields.
#include <guiddef.h>

#include <algorithm>

#include "pixmura/platform/hosting/guid.hpp"

namespace pixmura::platform {

inline GUID comGuidOf(const Guid& guid) {
  GUID out{guid.data1, guid.data2, guid.data3, {}};
  std::ranges::copy(guid.data4, out.Data4);
  return out;
}

inline Guid guidOf(const GUID& guid) {
  Guid out{guid.Data1, guid.Data2, guid.Data3, {}};
  std::ranges::copy(guid.Data4, out.data4.begin());
  return out;
}

}  // namespace pixmura::platform
