#pragma once
// What an OLE container adds to a control it holds, as the control reaches it
// through IOleControlSite::GetExtendedControl. Windows only.
#include <memory>

#include "pixmura/platform/automation/dispatch.hpp"
#include "platform/hosting/control_site.hpp"

namespace pixmura::platform {

// The extended control of a control on site: "Parent" (DISPID 1), read-only,
// is the site's Parent.
ObjectRef extendedControlOf(std::shared_ptr<ControlSite> site);

}  // namespace pixmura::platform
