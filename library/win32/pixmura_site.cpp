/*
 * Connects the control to its container through two OLE site references, either of which may be
 * null, so each use tests first. Sizes arrive in twips and leave in two units: HIMETRIC for the
 * stored extent, whole pixels for the in-place rectangle. The stored position changes only through
 * its setters; a resize proposes a rectangle and leaves the answer to the container.
 */
#include "library/win32/pixmura_site.hpp"

#include <olectl.h>

#include "core/state/control_face.hpp"
#include "core/control/type_library.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "platform/com/com_boundary.hpp"
#include "platform/hosting/message_pump.hpp"
#include "pixmura/platform/raster/twips.hpp"
#include "platform/com/himetric.hpp"

namespace pixmura::win32 {

namespace {

platform::ObjectRef extendedControlsParent(const platform::ComRef<IOleClientSite>& site) {
  const auto controlSite = site.query<IOleControlSite>(IID_IOleControlSite);
  if (!controlSite) return nullptr;
  platform::ComRef<IDispatch> extended;
  // A failed call counts as no extended control, whatever it left in the pointer, so Parent goes
  // on to the container.
  if (FAILED(controlSite->GetExtendedControl(extended.put()))) extended.reset();
  const platform::ObjectRef control = platform::dispatchOf(extended.get());
  if (!control) return nullptr;
  try {
    return platform::getProperty(control, "Parent").toObject();
  } catch (const platform::AutomationError&) {
    return nullptr;  // an extended control without a parent: ask the container
  }
}

platform::ObjectRef containerOf(const platform::ComRef<IOleClientSite>& site) {
  platform::ComRef<IOleContainer> container;
  if (FAILED(site->GetContainer(container.put())) || !container) return nullptr;
  return platform::dispatchOf(container.query<IDispatch>(IID_IDispatch).get());
}

LONG rounded(float value) { return static_cast<LONG>(value + (value < 0 ? -0.5f : 0.5f)); }

SIZEL himetricOfTwips(float widthTwips, float heightTwips) {
  return {platform::himetricOfTwips(widthTwips), platform::himetricOfTwips(heightTwips)};
}

}  // namespace

PixmuraSite::PixmuraSite(PropertyNotifyConnectionPoint& notifications)
    : notifications_(notifications),
      extent_(himetricOfTwips(platform::twipsOfPixelsX(kFaceSize), platform::twipsOfPixelsY(kFaceSize))) {}

PixmuraSite::~PixmuraSite() = default;

void PixmuraSite::setClientSite(IOleClientSite* site) { clientSite_ = platform::ComRef<IOleClientSite>::share(site); }

void PixmuraSite::setInPlaceSite(IOleInPlaceSite* site, const RECT& position) {
  inPlaceSite_ = platform::ComRef<IOleInPlaceSite>::share(site);
  position_ = position;
}

platform::ObjectRef PixmuraSite::Parent() {
  if (!clientSite_) return nullptr;
  if (platform::ObjectRef parent = extendedControlsParent(clientSite_)) return parent;
  return containerOf(clientSite_);
}

void PixmuraSite::PropertyChanged(std::string_view propertyName) {
  // Set before the lookup: a name without a dispatch id notifies no sink but still marks the state
  // dirty.
  dirty_ = true;
  if (const auto id = typelib::dispIdOfName(propertyName)) notifications_.changed(*id);
}

void PixmuraSite::resizeControl(float widthTwips, float heightTwips) {
  // Stored before either call below, since the container may ask for the extent while handling it.
  extent_ = himetricOfTwips(widthTwips, heightTwips);
  if (inPlaceSite_) {
    // A copy, as the container may grant another rectangle. With left at 10, a width of 32.4
    // pixels puts right at 42.
    RECT wanted = position_;
    wanted.right = wanted.left + rounded(platform::pixelsOfTwipsX(widthTwips));
    wanted.bottom = wanted.top + rounded(platform::pixelsOfTwipsY(heightTwips));
    inPlaceSite_->OnPosRectChange(&wanted);
  } else if (clientSite_) {
    clientSite_->RequestNewObjectLayout();
  }
}

void PixmuraSite::DoEvents() { platform::DoEvents(); }

}  // namespace pixmura::win32
