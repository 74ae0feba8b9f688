#include "host/model/library_link.hpp"

#include "pixmura/control/library.hpp"

namespace pixmura::host {

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  auto hosted = newControl(progId());
  hosted->setSite(std::move(site));
  hosted->ReadProperties(properties);
  hosted->connectEvents(std::move(eventSink));
  auto object = hosted->object();
  return {std::move(hosted), std::move(object)};
}

}  // namespace pixmura::host
