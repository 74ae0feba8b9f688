#pragma once
// What the host asks of the Pixmura library: a control instance created as a
// container creates one, the interface description, registration, the About box.
#include <memory>
#include <string>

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

// The name of an event of the control's event interface, by DISPID; empty if none.
std::string eventName(platform::DispId id);

}  // namespace pixmura::host
