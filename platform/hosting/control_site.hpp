#pragma once
// What the container gives a control placed on it.
#include <string_view>

#include "pixmura/platform/automation/variant.hpp"

namespace pixmura::platform {

class ControlSite {
 public:
  virtual ~ControlSite() = default;
  // The object the control is placed on; raises when the container cannot give one.
  virtual ObjectRef Parent() = 0;
  // The persisted state of the control is dirty.
  virtual void PropertyChanged(std::string_view propertyName) = 0;
  // The container sizes the control, in twips.
  virtual void resizeControl(float widthTwips, float heightTwips) = 0;
  // Lets the host process its pending messages.
  virtual void DoEvents() = 0;
  // A member stored value in a by-reference argument of the running call; a host
  // whose caller owns that variable writes it there at once, before any event.
  virtual void ArgumentStored(std::string_view, const Variant&) {}
};

}  // namespace pixmura::platform
