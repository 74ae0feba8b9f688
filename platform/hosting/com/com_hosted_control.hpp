#pragma once
// A control that COM created, as the platform's hosts drive a control: its
// default interface late bound, a container's site made of the host's
// ControlSite (an OLE client site whose extended control names the host's
// Parent, whose layout requests resize the control, which hears property
// changes), its lifecycle through IPersistPropertyBag, its face through
// IViewObject2, its events through its connection points. A container that
// activates the control in place builds on it, with a client site of its own
// in place of setSite's. Windows only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/automation/com/com_ref.hpp"
#include "platform/hosting/hosted_control.hpp"

struct IOleObject;
struct IConnectionPoint;

namespace pixmura::platform {

class ContainerSite;

class ComHostedControl final : public HostedControl {
 public:
  // Holds a reference to control.
  explicit ComHostedControl(IUnknown& control);
  // Lets the control go: its event connections end, its site is taken back.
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

  // The control as an OLE object, for a container that sites it itself; no new
  // reference.
  IOleObject* oleObject() const { return ole_.get(); }

 private:
  ComRef<IConnectionPoint> eventPoint() const;
  void detachSite();
  void disconnectAll() noexcept;

  ComRef<IUnknown> control_;
  ComRef<IOleObject> ole_;
  ContainerSite* site_ = nullptr;  // one reference of ours
  unsigned long notifications_ = 0;
  std::vector<std::uint32_t> connections_;
};

// The control of a ProgID ("PixmuraControl.Pixmura") or CLSID through COM, from
// the library the registry names; raises 429 "ActiveX component can't create
// object" when COM cannot create it.
std::shared_ptr<ComHostedControl> createComObject(std::string_view progIdOrClsid);

}  // namespace pixmura::platform
