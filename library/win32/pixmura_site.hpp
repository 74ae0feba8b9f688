#pragma once
// The control's side of its container on Windows: the object it is placed on
// comes from the OLE client site, property changes go to the notification sinks
// and mark the persisted state dirty, a new size goes to the container as OLE
// tells it, and DoEvents pumps the thread's messages.
#include <ocidl.h>
#include <oleidl.h>

#include <functional>
#include <utility>

#include "library/win32/connection_points.hpp"
#include "platform/com/com_ref.hpp"
#include "platform/hosting/control_site.hpp"

namespace pixmura::win32 {

class PixmuraSite final : public platform::ControlSite {
 public:
  explicit PixmuraSite(PropertyNotifyConnectionPoint& notifications);
  ~PixmuraSite() override;
  PixmuraSite(const PixmuraSite&) = delete;
  PixmuraSite& operator=(const PixmuraSite&) = delete;

  // Each holds a reference to its site, which may be null.
  void setClientSite(IOleClientSite* site);
  IOleClientSite* clientSite() const { return clientSite_.get(); }
  // While the control is active in place, at position in the container's window.
  void setInPlaceSite(IOleInPlaceSite* site, const RECT& position);
  IOleInPlaceSite* inPlaceSite() const { return inPlaceSite_.get(); }
  const RECT& position() const { return position_; }
  void setPosition(const RECT& position) { position_ = position; }

  bool dirty() const { return dirty_; }
  void setDirty(bool dirty) { dirty_ = dirty; }
  // The control's size in HIMETRIC, as OLE measures an object: its face's
  // until the container sizes it.
  SIZEL extent() const { return extent_; }
  void setExtent(SIZEL extent) { extent_ = extent; }

  // The extended control's "Parent", else the client site's container; null
  // when the control has no site or the container gives neither.
  platform::ObjectRef Parent() override;
  void PropertyChanged(std::string_view propertyName) override;
  // Takes the size as its extent and asks the container for the place: the
  // in-place site with the new rectangle, else the client site for a new layout.
  void resizeControl(float widthTwips, float heightTwips) override;
  void DoEvents() override;

  // Where the running call's by-reference arguments go: the caller's variables.
  using Publisher = std::function<void(std::string_view parameter, const platform::Variant& value)>;
  void ArgumentStored(std::string_view parameter, const platform::Variant& value) override {
    if (publisher_) publisher_(parameter, value);
  }
  // Returns the publisher it replaces, for a nested call to put back.
  Publisher publishTo(Publisher publisher) { return std::exchange(publisher_, std::move(publisher)); }

 private:
  Publisher publisher_;
  PropertyNotifyConnectionPoint& notifications_;
  platform::ComRef<IOleClientSite> clientSite_;
  platform::ComRef<IOleInPlaceSite> inPlaceSite_;
  RECT position_{};
  SIZEL extent_{};
  bool dirty_ = false;
};

}  // namespace pixmura::win32
