#include "platform/hosting/object_creation.hpp"

#include <objbase.h>

#include "platform/com/com_ref.hpp"
#include "platform/com/wide_text.hpp"
#include "pixmura/platform/automation/runtime_errors.hpp"
#include "platform/hosting/com/com_hosted_control.hpp"

namespace pixmura::platform {

// COM finds the class in the registry and loads the library it names, as for
// every host; whatever fails on the way is 429.
std::shared_ptr<ComHostedControl> createComObject(std::string_view progIdOrClsid) {
  CLSID clsid{};
  ComRef<IUnknown> control;
  if (FAILED(CLSIDFromString(wideOf(progIdOrClsid).c_str(), &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.putVoid())))
    raiseRuntimeError(RuntimeError::CantCreateObject);
  return std::make_shared<ComHostedControl>(*control.get());
}

std::shared_ptr<HostedControl> createObject(std::string_view progIdOrClsid) { return createComObject(progIdOrClsid); }

}  // namespace pixmura::platform
