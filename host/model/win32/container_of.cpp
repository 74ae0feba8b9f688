#include "host/model/container_of.hpp"

#include "host/model/form.hpp"

namespace pixmura::host {

platform::ObjectRef containerOf(const std::shared_ptr<HostForm>& form) {
  // Through COM an object has one identity, whose reference the script shares:
  // it must own the form. The control's hold on it keeps the form to the end.
  return form->scriptReference();
}

}  // namespace pixmura::host
