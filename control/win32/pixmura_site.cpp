/*
 * Keeps counted references to the container's client site and in-place site and turns the
 * control's requests into calls on them. Parent lookups and layout requests go through the client
 * site, while a resize prefers the in-place site when one is held. Property changes set the dirty
 * flag and reach the notification sinks by dispatch id. Sizes arrive in twips and are kept in
 * HIMETRIC units.
 */
#include "control/win32/pixmura_site.hpp"

#include <olectl.h>

#include "control/shared/control_face.hpp"
#include "control/type_library.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/automation/com/com_boundary.hpp"
#include "pixmura/platform/hosting/message_pump.hpp"
#include "pixmura/platform/raster/twips.hpp"

namespace pixmura::win32 {

namespace {

// The interface asked of object, or null.
template <typename Interface>
Interface* queried(IUnknown* object, const IID& iid) {
  Interface* found = nullptr;
  // Resetting on failure means callers need only a null test, whatever the object left in the out
  // pointer.
  if (object && FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&found)))) found = nullptr;
  return found;
}

// Takes over the reference object holds.
platform::ObjectRef adopted(IDispatch* object) {
  platform::ObjectRef ref = platform::dispatchOf(object);
  if (object) object->Release();
  return ref;
}

platform::ObjectRef extendedControlsParent(IOleClientSite* site) {
  IOleControlSite* controlSite = queried<IOleControlSite>(site, IID_IOleControlSite);
  if (!controlSite) return nullptr;
  IDispatch* extended = nullptr;
  if (FAILED(controlSite->GetExtendedControl(&extended))) extended = nullptr;
  // The extended control carries its own reference, so the site can go before "Parent" is read.
  controlSite->Release();
  const platform::ObjectRef control = adopted(extended);
  if (!control) return nullptr;
  try {
    return platform::getProperty(control, "Parent").toObject();
  } catch (const platform::AutomationError&) {
    return nullptr;  // an extended control without a parent: ask the container
  }
}

platform::ObjectRef containerOf(IOleClientSite* site) {
  IOleContainer* container = nullptr;
  if (FAILED(site->GetContainer(&container)) || !container) return nullptr;
  IDispatch* dispatch = queried<IDispatch>(container, IID_IDispatch);
  container->Release();
  return adopted(dispatch);
}

template <typename Interface>
void replaced(Interface*& held, Interface* site) {
  // AddRef comes first: if both pointers are the same object, releasing first could destroy it.
  if (site) site->AddRef();
  if (held) held->Release();
  held = site;
}

// An inch is 1440 twips or 2540 HIMETRIC units.
constexpr float kHimetricPerTwip = 2540.0f / 1440.0f;

// The cast truncates toward zero, so half a unit is added away from zero first: 2.5 gives 3 and
// -2.5 gives -3.
LONG rounded(float value) { return static_cast<LONG>(value + (value < 0 ? -0.5f : 0.5f)); }

SIZEL himetricOfTwips(float widthTwips, float heightTwips) {
  return {rounded(widthTwips * kHimetricPerTwip), rounded(heightTwips * kHimetricPerTwip)};
}

}  // namespace

PixmuraSite::PixmuraSite(PropertyNotifyConnectionPoint& notifications)
    : notifications_(notifications),
      extent_(himetricOfTwips(platform::twipsOfPixelsX(kFaceSize), platform::twipsOfPixelsY(kFaceSize))) {}

PixmuraSite::~PixmuraSite() {
  setInPlaceSite(nullptr, {});
  setClientSite(nullptr);
}

void PixmuraSite::setClientSite(IOleClientSite* site) { replaced(clientSite_, site); }

void PixmuraSite::setInPlaceSite(IOleInPlaceSite* site, const RECT& position) {
  replaced(inPlaceSite_, site);
  position_ = position;
}

platform::ObjectRef PixmuraSite::Parent() {
  if (!clientSite_) return nullptr;
  // An empty "Parent" also falls through to the container.
  if (platform::ObjectRef parent = extendedControlsParent(clientSite_)) return parent;
  return containerOf(clientSite_);
}

void PixmuraSite::PropertyChanged(std::string_view propertyName) {
  // Set even when the name has no dispatch id, and before the sinks run.
  dirty_ = true;
  if (const auto id = typelib::dispIdOfName(propertyName)) notifications_.changed(*id);
}

void PixmuraSite::resizeControl(float widthTwips, float heightTwips) {
  extent_ = himetricOfTwips(widthTwips, heightTwips);
  if (inPlaceSite_) {
    // A copy is changed, so position_ keeps its value here. At 15 twips per pixel, a width of 1500
    // twips puts the right edge 100 pixels from the left.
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
