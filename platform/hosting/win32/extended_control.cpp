/*
 * Builds the extended control as a dispatch object whose one member, Parent, asks the site anew at
 * each read and keeps it alive.
 */
#include "platform/hosting/com/extended_control.hpp"

#include "pixmura/platform/hosting/dispatch_object.hpp"

namespace pixmura::platform {

ObjectRef extendedControlOf(std::shared_ptr<ControlSite> site) {
  auto extended = std::make_shared<DispatchObject>();
  extended->addMember("Parent", 1, InvokeKind::PropertyGet,
                      [site = std::move(site)](std::span<Variant>) { return Variant::Object(site->Parent()); });
  return extended;
}

}  // namespace pixmura::platform
