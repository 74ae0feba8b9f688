#pragma once
// What the container gives a control placed on it.
#include <string_view>

#include "pixmura/platform/automation/variant.hpp"
#include "pixmura/config/export.hpp"

namespace pixmura::platform {

class PIXMURA_API ControlSite {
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
};

}  // namespace pixmura::platform
