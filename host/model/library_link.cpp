#include "host/model/library_link.hpp"

#include "host/model/registration.hpp"
#include "pixmura/control/library.hpp"
#include "pixmura/platform/hosting/object_creation.hpp"

namespace pixmura::host {

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  ensureRegistered();
  auto hosted = platform::createObject(progId());
  hosted->setSite(std::move(site));
  hosted->ReadProperties(properties);
  hosted->connectEvents(std::move(eventSink));
  auto object = hosted->object();
  return {std::move(hosted), std::move(object)};
}

}  // namespace pixmura::host
