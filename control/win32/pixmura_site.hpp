#pragma once
// The control's side of its container on Windows: the object it is placed on
// comes from the OLE client site, property changes go to the notification sinks
// and mark the persisted state dirty, DoEvents pumps the thread's messages.
#include <ocidl.h>
#include <oleidl.h>

#include "control/win32/connection_points.hpp"
#include "pixmura/platform/hosting/control_site.hpp"

namespace pixmura::win32 {

class PixmuraSite final : public platform::ControlSite {
 public:
  explicit PixmuraSite(PropertyNotifyConnectionPoint& notifications) : notifications_(notifications) {}
  ~PixmuraSite() override;
  PixmuraSite(const PixmuraSite&) = delete;
  PixmuraSite& operator=(const PixmuraSite&) = delete;

  // Holds a reference to site, which may be null.
  void setClientSite(IOleClientSite* site);
  IOleClientSite* clientSite() const { return clientSite_; }

  bool dirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }

  // The extended control's "Parent", else the client site's container; null
  // when the control has no site or the container gives neither.
  platform::ObjectRef Parent() override;
  void PropertyChanged(std::string_view propertyName) override;
  void resizeControl(float widthTwips, float heightTwips) override;
  void DoEvents() override;

 private:
  PropertyNotifyConnectionPoint& notifications_;
  IOleClientSite* clientSite_ = nullptr;
  bool dirty_ = false;
};

}  // namespace pixmura::win32
