#pragma once
// A Pixmura control created as a container creates one: by its ProgID, through
// the registry and the library's class factory.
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

// Creates the control "PixmuraControl.Pixmura" through the registry and the
// library's class factory, places it on the site, reads its properties from the
// bag and connects the sink to its events.
ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink);

}  // namespace pixmura::host
