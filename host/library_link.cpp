/*
 * Creates the hosted control from its registration and looks up event names in its type library.
 */
#include "host/library_link.hpp"

#include "control/type_library.hpp"
#include "host/registration.hpp"
#include "pixmura/platform/hosting/object_creation.hpp"

namespace pixmura::host {

ControlInstance createControl(std::shared_ptr<platform::ControlSite> site,
                              platform::PropertyBag& properties, platform::ObjectRef eventSink) {
  ensureRegistered();
  auto hosted = platform::createObject(typelib::progId(), registryFile());
  hosted->setSite(std::move(site));
  // The site is set before the properties are read, and the sink is connected last, so it hears no
  // event raised during loading.
  hosted->ReadProperties(properties);
  hosted->connectEvents(std::move(eventSink));
  auto object = hosted->object();
  return {std::move(hosted), std::move(object)};
}

std::string eventName(platform::DispId id) {
  for (const auto& member : typelib::eventInterface().members)
    if (member.dispId == id) return std::string(member.name);
  return {};
}

}  // namespace pixmura::host
