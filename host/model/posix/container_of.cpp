#include "host/model/container_of.hpp"

#include "host/model/form.hpp"

namespace pixmura::host {

platform::ObjectRef containerOf(const std::shared_ptr<HostForm>& form) {
  // The control keeps its container as its drawing target: a reference that
  // owned the form would keep the form and its controls alive for ever. The
  // form outlives its controls (each script reference to a control keeps the
  // form too), so one that does not own it stays valid.
  return platform::ObjectRef(std::shared_ptr<void>(), form.get());
}

}  // namespace pixmura::host
