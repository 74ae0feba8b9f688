#include "control/win32/pixmura_site.hpp"

#include <olectl.h>

#include "control/type_library.hpp"
#include "pixmura/platform/automation/automation_error.hpp"
#include "pixmura/platform/hosting/message_pump.hpp"
#include "platform/automation/win32/com_boundary.hpp"

namespace pixmura::win32 {

namespace {

// The interface asked of object, or null.
template <typename Interface>
Interface* queried(IUnknown* object, const IID& iid) {
  Interface* found = nullptr;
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

}  // namespace

PixmuraSite::~PixmuraSite() { setClientSite(nullptr); }

void PixmuraSite::setClientSite(IOleClientSite* site) {
  if (site) site->AddRef();
  if (clientSite_) clientSite_->Release();
  clientSite_ = site;
}

platform::ObjectRef PixmuraSite::Parent() {
  if (!clientSite_) return nullptr;
  if (platform::ObjectRef parent = extendedControlsParent(clientSite_)) return parent;
  return containerOf(clientSite_);
}

void PixmuraSite::PropertyChanged(std::string_view propertyName) {
  dirty_ = true;
  if (const auto id = typelib::dispIdOfName(propertyName)) notifications_.changed(*id);
}

void PixmuraSite::resizeControl(float, float) {}

void PixmuraSite::DoEvents() { platform::DoEvents(); }

}  // namespace pixmura::win32
