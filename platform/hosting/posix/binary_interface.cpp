#include "platform/hosting/posix/binary_interface.hpp"

namespace pixmura::platform {

const Guid& binaryInterfaceId() {
  static const Guid id = *Guid::parse(PIXMURA_BINARY_INTERFACE_ID);
  return id;
}

}  // namespace pixmura::platform
