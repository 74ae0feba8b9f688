#pragma once
// A control that COM created, as the platform's hosts drive a control: its
// default interface late bound, a container's site made of the host's
// ControlSite (an OLE client site whose extended control names the host's
// Parent, whose layout requests resize the control, which hears property
// changes), its lifecycle through IPersistPropertyBag, its face through
// IViewObject2, its events through its connection points.
#include <ocidl.h>
#include <oleidl.h>

#include <memory>

#include "pixmura/platform/automation/com/com_ref.hpp"
#include "pixmura/platform/hosting/hosted_control.hpp"

namespace pixmura::platform {

class ContainerSite;

class ComHostedControl final : public HostedControl {
 public:
  // Holds a reference to control.
  explicit ComHostedControl(IUnknown& control);
  ~ComHostedControl() override;
  ComHostedControl(const ComHostedControl&) = delete;
  ComHostedControl& operator=(const ComHostedControl&) = delete;

  ObjectRef object() override;
  void setSite(std::shared_ptr<ControlSite> site) override;
  void InitProperties() override;
  void ReadProperties(PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) override;
  void Paint() override;
  PictureRef facePicture() const override;
  std::uint32_t connectEvents(ObjectRef sink) override;
  void disconnectEvents(std::uint32_t cookie) override;

 private:
  ComRef<IConnectionPoint> eventPoint() const;
  void detachSite();

  ComRef<IUnknown> control_;
  ComRef<IOleObject> ole_;
  ContainerSite* site_ = nullptr;  // one reference of ours
  DWORD notifications_ = 0;
};

}  // namespace pixmura::platform
