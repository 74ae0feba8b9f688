#pragma once
// A control as its container drives it: the late-bound object scripts call, the
// site it is placed on, its lifecycle calls, its face and its event sinks. The
// instance is initialised when it is created and terminated when the last
// reference to it (this or its object()) goes.
#include <cstdint>
#include <memory>

#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/control_site.hpp"
#include "platform/hosting/property_bag.hpp"
#include "pixmura/platform/pictures/picture.hpp"

namespace pixmura::platform {

class HostedControl {
 public:
  virtual ~HostedControl() = default;

  // The control's default interface, late bound; shares the instance's lifetime.
  virtual ObjectRef object() = 0;

  virtual void setSite(std::shared_ptr<ControlSite> site) = 0;
  // A new instance with no persisted state...
  virtual void InitProperties() = 0;
  // ...or one loaded from a bag. Raises what the control raises.
  virtual void ReadProperties(PropertyBag& bag) = 0;
  virtual void WriteProperties(PropertyBag& bag) = 0;
  // The container paints the control's face: the control may resize itself.
  virtual void Paint() = 0;
  virtual PictureRef facePicture() const = 0;

  // Sinks of the default source interface; the cookie is never 0.
  virtual std::uint32_t connectEvents(ObjectRef sink) = 0;
  virtual void disconnectEvents(std::uint32_t cookie) = 0;
};

}  // namespace pixmura::platform
