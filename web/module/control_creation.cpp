// The web module links the library in: the control comes from its own class
// factory, found by class id as a host finds it in a library.
#include "host/model/library_link.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/control/library_exports.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/class_factory.hpp"
#include "platform/hosting/posix/binary_interface.hpp"

namespace pixmura::host {

std::shared_ptr<platform::HostedControl> newControl(std::string_view) {
  const auto id = platform::Guid::parse(classId());
  void* factory = nullptr;
  if (!id || !platform::succeeded(DllGetClassObject(&*id, &platform::binaryInterfaceId(), &factory)) ||
      !factory)
    platform::raiseRuntimeError(platform::RuntimeError::CantCreateObject);
  std::shared_ptr<platform::HostedControl> object;
  if (!platform::succeeded(static_cast<platform::ClassFactory*>(factory)->CreateInstance(object)) || !object)
    platform::raiseRuntimeError(platform::RuntimeError::CantCreateObject);
  return object;
}

}  // namespace pixmura::host
