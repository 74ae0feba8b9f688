#pragma once
// A Pixmura control created as a container creates one: by its ProgID, through
// the registry and a library's class factory.
#include <memory>

#include "pixmura/platform/automation/dispatch.hpp"
#include "pixmura/platform/hosting/control_site.hpp"
#include "pixmura/platform/hosting/hosted_control.hpp"
#include "pixmura/platform/hosting/property_bag.hpp"

namespace pixmura::host {

// A live control: the container's hold on it and its late-bound interface. It
// terminates when the last reference to either goes.
struct ControlInstance {
  std::shared_ptr<platform::HostedControl> hosted;
  platform::ObjectRef object;
};

// Creates the control "PixmuraControl.Pixmura" through the registry when it names
// a library that is there, as a host does, else through the class factory of the
// library this program was built with; writes nothing. Then places it on the
// site, reads its properties from the bag and connects the sink to its events.
ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink);

}  // namespace pixmura::host
