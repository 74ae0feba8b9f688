#pragma once
// A Pixmura control created as a container creates one: by its ProgID, through
// the registry and a library's class factory.
#include <memory>
#include <string_view>

#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/control_site.hpp"
#include "platform/hosting/hosted_control.hpp"
#include "platform/hosting/property_bag.hpp"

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

// The control of progId, not yet placed, as this platform's host creates it:
// from the library the registry names when that file exists, else from the
// program's own library, writing nothing (Linux); or through COM from the
// library the registry names, never a copy linked in (Windows).
std::shared_ptr<platform::HostedControl> newControl(std::string_view progId);

}  // namespace pixmura::host
