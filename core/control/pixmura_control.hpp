#pragma once
// The control as the library itself holds it: the public members plus its
// state, its container's side and the lifecycle handlers a container calls.
#include <memory>

#include "core/state/control_state.hpp"
#include "pixmura/control/pixmura.hpp"
#include "platform/hosting/control_site.hpp"
#include "platform/hosting/event_connections.hpp"
#include "platform/hosting/property_bag.hpp"

namespace pixmura {


struct Pixmura::Parts {
  ControlState state;
  std::shared_ptr<platform::ControlSite> site;
  platform::EventConnections progressEvents;
  bool enabled = true;  // the platform control's own enabled state
  int conversionsRunning = 0;
};

class PixmuraControl final : public Pixmura {
 public:
  // Not yet initialised: the container calls the lifecycle handlers.
  PixmuraControl();

  // The container's side; null until the control is placed.
  void SetSite(std::shared_ptr<platform::ControlSite> site);

  // Lifecycle handlers, called by the hosting glue as a container calls them.
  void UserControl_Initialize();
  void UserControl_InitProperties();
  void UserControl_ReadProperties(platform::PropertyBag& bag);
  void UserControl_WriteProperties(platform::PropertyBag& bag);
  void UserControl_Paint();
  void UserControl_Terminate();

  // The 32 x 32 picture on the control's face.
  platform::PictureRef FacePicture() const;

  // Sinks of the Progress event.
  platform::EventConnections& ProgressEvents() { return parts_->progressEvents; }

  ControlState& state() { return parts_->state; }
  const ControlState& state() const { return parts_->state; }

 private:
  // Raises 1003 when the site cannot give the object the control is placed on.
  void bindToContainer();
};

}  // namespace pixmura
