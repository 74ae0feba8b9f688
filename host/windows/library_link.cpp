// The Windows side of host/model/library_link.hpp: the control comes from the
// library the registry names, through COM, as any Windows container gets it.
#include "host/model/library_link.hpp"

#include "host/windows/ole_control.hpp"
#include "pixmura/control/library.hpp"

namespace pixmura::host {

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  auto hosted = std::make_shared<windows::OleControl>(progId());
  hosted->setSite(std::move(site));
  hosted->ReadProperties(properties);
  hosted->connectEvents(std::move(eventSink));
  auto object = hosted->object();
  return {std::move(hosted), std::move(object)};
}

}  // namespace pixmura::host
